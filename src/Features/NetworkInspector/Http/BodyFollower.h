#pragma once

#include "Features/NetworkInspector/Http/ChunkParser.h"

#include <QByteArrayView>

#include <optional>

namespace Features::NetworkInspector {

// Where a body ends as its bytes pass: after its length, at the end of its
// chunked coding (the sizes read, the data let through), or only when its
// sender closes. Nothing is decoded or kept; bytes past the end are not the
// body's, and are not passed on.
class BodyFollower {
public:
    static BodyFollower ofLength(qint64 length);
    static BodyFollower chunked();
    static BodyFollower untilClose();

    // Follows the next bytes: how many of them belong to the body, all of
    // them unless it ends within them. None once the coding broke.
    std::optional<qsizetype> take(QByteArrayView bytes);
    // How many of the next bytes may pass unseen: what is left of a length,
    // any number before the close, of a chunk only what is more than one
    // read (the size after it is read anyway). None: read them.
    std::optional<qint64> unseenRoom() const;
    // `count` bytes, at most unseenRoom(), passed unseen.
    void passed(qint64 count);

    bool isDone() const;

private:
    BodyFollower() = default;

    std::optional<qint64> m_left;
    std::optional<ChunkParser> m_chunks;
};

} // namespace Features::NetworkInspector
