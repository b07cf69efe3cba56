#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/BodyFollower.h"

#include <algorithm>

using Features::NetworkInspector::BodyFollower;

namespace {

struct Followed {
    qint64 body = 0; // bytes that belong to the body
    bool done = false;
    bool broken = false;
};

// `bytes` in reads of `readSize`, each time letting through unseen what the
// follower allows when `unseen`, until the body ends or breaks.
Followed follow(BodyFollower follower, QByteArrayView bytes, qsizetype readSize, bool unseen)
{
    Followed followed;
    qsizetype at = 0;
    while (at < bytes.size() && !follower.isDone() && !follower.isBroken()) {
        const std::optional<qint64> room = unseen ? follower.unseenRoom() : std::nullopt;
        const qsizetype count = std::min<qsizetype>(room ? std::min<qint64>(*room, readSize) : readSize, bytes.size() - at);
        if (room) {
            follower.passed(count);
            followed.body += count;
            at += count;
            continue;
        }
        const std::optional<qsizetype> taken = follower.take(bytes.sliced(at, count));
        if (!taken)
            break;
        if (*taken > count || (*taken < count && !follower.isDone()))
            __builtin_trap();
        followed.body += *taken;
        at += count;
    }
    followed.done = follower.isDone();
    followed.broken = follower.isBroken();
    // Nothing passes beyond the end.
    if (followed.done && follower.take("0\r\n\r\nGET / HTTP/1.1\r\n\r\n").value_or(0) != 0)
        __builtin_trap();
    return followed;
}

BodyFollower made(uint8_t choice, QByteArrayView& bytes)
{
    switch (choice % 3) {
    case 0: {
        const qint64 length = bytes.isEmpty() ? 0 : qint64(uint8_t(bytes.front())) * 3;
        bytes = bytes.isEmpty() ? bytes : bytes.sliced(1);
        return BodyFollower::ofLength(length);
    }
    case 1:
        return BodyFollower::chunked();
    default:
        return BodyFollower::untilClose();
    }
}

} // namespace

// A body arrives from a client or an origin cut into reads however the
// network cuts it, and past the record's start it passes unseen: where it
// ends must not depend on either. The first byte chooses the framing (a
// length, chunks or the close), the second the read size and whether bytes
// pass unseen where they may.
TESSARY_FUZZ_TARGET(BodyFollower)
{
    if (size < 2)
        return 0;
    const QByteArray input = fuzzBytes(data + 2, size - 2);
    QByteArrayView bytes(input);
    const BodyFollower follower = made(data[0], bytes);
    const qsizetype readSize = qsizetype(data[1] % 16) + 1;
    const bool unseen = data[1] & 16;
    const Followed whole = follow(follower, bytes, std::max<qsizetype>(bytes.size(), 1), false);
    const Followed pieces = follow(follower, bytes, readSize, unseen);
    if (whole.done != pieces.done || whole.broken != pieces.broken)
        __builtin_trap();
    // Broken chunks pass no further: what passed before depends on the reads.
    if (!whole.broken && (whole.body != pieces.body || whole.body > bytes.size()))
        __builtin_trap();
    return 0;
}
