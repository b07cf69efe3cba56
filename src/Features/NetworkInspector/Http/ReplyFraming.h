#pragma once

#include "Features/NetworkInspector/Http/ChunkParser.h"
#include "Features/NetworkInspector/Http/HeadEndScanner.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QByteArray>

#include <optional>

namespace Features::NetworkInspector {

// A reply as it passes from the origin to the client: where it ends, and the
// head and first body bytes kept for the record. Interim replies (100, 102,
// 103) pass and the next head is read; 101 hands the connection over to
// whatever protocol was agreed. Nothing is changed or held back.
class ReplyFraming {
public:
    enum class Step { more, complete, upgraded };

    // `keptLimit`: the body bytes a record keeps; the head and one read more are kept besides.
    ReplyFraming(bool isHeadRequest, qint64 keptLimit);

    // The next bytes from the origin.
    Step take(QByteArrayView bytes);
    // How many of the next bytes may pass unseen: none while the head is
    // being read or the record keeps more of the body; in a chunked body
    // what is left of a chunk, when that is more than one read; else what
    // is left of the body.
    std::optional<qint64> unseenRoom() const;
    // The next `count` bytes passed unseen.
    Step passed(qint64 count);

    // The final head (or the 101), once read.
    const std::optional<HttpMessage::ResponseHead>& head() const { return m_head; }
    // Every byte of the reply so far, heads included.
    qint64 received() const { return m_received; }
    // The first body bytes, as far as they were kept.
    QByteArrayView keptBody() const;
    // How many body bytes there were.
    qint64 bodyTotal() const;

private:
    Step readHeads();
    Step afterHead();

    bool m_isHeadRequest;
    qint64 m_keptLimit;
    qint64 m_collectLimit;
    QByteArray m_collected;
    qint64 m_received = 0;
    qsizetype m_headStart = 0;
    HeadEndScanner m_headEnd;
    qint64 m_bodyStart = 0;
    std::optional<HttpMessage::ResponseHead> m_head;
    std::optional<qint64> m_remaining;
    std::optional<ChunkParser> m_chunks;
};

} // namespace Features::NetworkInspector
