#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/ReplyFraming.h"

#include <algorithm>

using Features::NetworkInspector::ReplyFraming;
using Step = ReplyFraming::Step;

namespace {

struct Run {
    Step step = Step::more;
    QByteArray passed;
    // Input bytes given to the framing before it stopped.
    qsizetype fed = 0;
    bool keepsAlive = false;
    bool finalHeadPassed = false;
};

bool isFinal(Step step)
{
    return step != Step::more;
}

// The reply in reads of `readSize` (all at once when it is the whole), the
// last marked as the origin's end; past what the record keeps, bytes pass
// unseen as the relay lets them when `unseen`.
Run relay(QByteArrayView reply, qsizetype readSize, bool closeAfter, bool unseen, ReplyFraming& framing)
{
    Run run;
    if (closeAfter)
        framing.closeAfter();
    while (run.fed < reply.size() && !isFinal(run.step)) {
        const std::optional<qint64> room = unseen ? framing.unseenRoom() : std::nullopt;
        const qsizetype count = std::min<qsizetype>(room ? std::min<qint64>(*room, readSize) : readSize,
                                                    reply.size() - run.fed);
        const bool last = run.fed + count == reply.size();
        if (room) {
            run.step = framing.passed(count);
            run.passed += reply.sliced(run.fed, count);
        } else {
            run.step = framing.take(reply.sliced(run.fed, count), last);
            run.passed += framing.passing();
        }
        run.fed += count;
        if (last && !isFinal(run.step) && room)
            run.step = framing.take({}, true);
    }
    run.keepsAlive = framing.keepsAlive();
    run.finalHeadPassed = framing.finalHeadPassed();
    return run;
}

} // namespace

// A reply comes from any origin, cut into reads however the network cuts it:
// where it ends, what passes and whether the connection carries on must not
// depend on the cuts. The first byte chooses the read size, the second the
// request (HEAD or not), whether the client asked to close, whether the
// record keeps 4 bytes or all, and whether bytes past them pass unseen.
TESSARY_FUZZ_TARGET(ReplyFraming)
{
    if (size < 2)
        return 0;
    const qsizetype readSize = qsizetype(data[0] % 32) + 1;
    const uint8_t flags = data[1];
    const bool isHead = flags & 1;
    const bool closeAfter = flags & 2;
    const qint64 keptLimit = (flags & 4) ? 4 : 1 << 20;
    const bool unseen = flags & 8;
    const QByteArray reply = fuzzBytes(data + 2, size - 2);

    ReplyFraming wholeFraming(isHead, keptLimit);
    const Run whole = relay(reply, reply.size(), closeAfter, false, wholeFraming);
    ReplyFraming piecesFraming(isHead, keptLimit);
    const Run pieces = relay(reply, readSize, closeAfter, unseen, piecesFraming);

    if (whole.step != pieces.step)
        __builtin_trap();
    // Heads pass as they come: a refusal in the body read with its head has
    // passed none of it, one read after it has passed the head.
    if (whole.step == Step::refused)
        return 0;
    if (whole.keepsAlive != pieces.keepsAlive || whole.finalHeadPassed != pieces.finalHeadPassed)
        __builtin_trap();
    // A switch of protocol passes all the bytes read with it, the rest then follows raw.
    const QByteArray expected = whole.step == Step::upgraded ? pieces.passed + reply.sliced(pieces.fed) : pieces.passed;
    if (whole.passed != expected)
        __builtin_trap();
    if (whole.keepsAlive && closeAfter)
        __builtin_trap();
    // Nothing passes beyond the framed end.
    if (whole.step == Step::complete) {
        wholeFraming.take("HTTP/1.1 200 OK\r\n\r\n");
        if (!wholeFraming.passing().isEmpty())
            __builtin_trap();
    }
    return 0;
}
