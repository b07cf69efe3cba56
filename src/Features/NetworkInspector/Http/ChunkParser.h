#pragma once

#include <QByteArrayView>

#include <optional>

namespace Features::NetworkInspector {

// Follows a body in chunked transfer coding as it passes, piece by piece, to
// find where it ends: chunk sizes, extensions, the last chunk and its trailer
// fields. Nothing is decoded or kept; the state is a few numbers whatever the
// body's size. A line may end in CR LF or a bare LF.
class ChunkParser {
public:
    // Follows the next bytes of the body. When the body ends within them,
    // how many of them belong to it; otherwise none.
    std::optional<qsizetype> feed(QByteArrayView bytes);

    // What is left of the chunk being followed: bytes that may pass without
    // being looked at.
    qint64 dataLeft() const { return m_state == State::data ? m_left : 0; }
    // `count` of them, at most dataLeft(), passed unseen.
    void skipData(qint64 count);

    bool isDone() const { return m_state == State::done; }
    // The body broke the coding; where it ends cannot be known from here.
    bool isMalformed() const { return m_state == State::malformed; }

private:
    enum class State { size, extension, sizeLineFeed, data, dataReturn, dataLineFeed, trailerStart, trailer, endLineFeed,
                       done, malformed };

    void endSizeLine();

    State m_state = State::size;
    qint64 m_size = 0;
    bool m_hasSizeDigit = false;
    qint64 m_left = 0;
};

} // namespace Features::NetworkInspector
