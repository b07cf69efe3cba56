#include "Features/NetworkInspector/Http/ReplyFraming.h"

#include "Platform/Network/Proxy/ProxyStream.h"

#include <limits>

namespace Features::NetworkInspector {

namespace {

bool isInterim(int code)
{
    return code == 100 || code == 102 || code == 103;
}

} // namespace

ReplyFraming::ReplyFraming(bool isHeadRequest, qint64 keptLimit)
    : m_isHeadRequest(isHeadRequest)
    , m_keptLimit(keptLimit)
    , m_collectLimit(keptLimit + Platform::ProxyStream::largestRead)
{
}

ReplyFraming::Step ReplyFraming::take(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return Step::more;
    m_received += bytes.size();
    if (m_collected.size() < m_collectLimit)
        m_collected.append(bytes.data(), bytes.size());
    if (!m_head)
        return readHeads();
    if (m_remaining) {
        *m_remaining -= bytes.size();
        return *m_remaining <= 0 ? Step::complete : Step::more;
    }
    if (m_chunks && !m_chunks->isMalformed())
        return m_chunks->feed(bytes) ? Step::complete : Step::more;
    return Step::more;
}

std::optional<qint64> ReplyFraming::unseenRoom() const
{
    const bool keptAll = m_collected.size() - m_bodyStart >= m_keptLimit || m_collected.size() >= m_collectLimit;
    if (!m_head || !keptAll)
        return std::nullopt;
    // The chunk sizes between are read; a chunk's rest that one read would
    // take anyway passes with it, since holding it would cost a call more.
    if (m_chunks) {
        const qint64 left = m_chunks->dataLeft();
        return left > Platform::ProxyStream::largestRead ? std::optional(left) : std::nullopt;
    }
    if (!m_remaining)
        return std::numeric_limits<qint64>::max(); // until the origin closes
    return *m_remaining > 0 ? std::optional(*m_remaining) : std::nullopt;
}

ReplyFraming::Step ReplyFraming::passed(qint64 count)
{
    m_received += count;
    if (m_chunks)
        m_chunks->skipData(count);
    if (!m_remaining)
        return Step::more;
    *m_remaining -= count;
    return *m_remaining <= 0 ? Step::complete : Step::more;
}

// Every byte so far is in the collected ones here: a head is read only right
// after bytes were added, and nothing is left out before that.
ReplyFraming::Step ReplyFraming::readHeads()
{
    for (;;) {
        const QByteArrayView rest = QByteArrayView(m_collected).sliced(m_headStart);
        if (!m_headEnd.grew(rest))
            return Step::more;
        std::optional<HttpMessage::ResponseHead> head = HttpMessage::parseResponse(rest);
        if (!head)
            return Step::more;
        if (isInterim(head->statusLine.code)) {
            m_headStart += head->bodyOffset;
            m_headEnd = HeadEndScanner();
            continue;
        }
        m_bodyStart = m_headStart + head->bodyOffset;
        m_head = std::move(head);
        return afterHead();
    }
}

ReplyFraming::Step ReplyFraming::afterHead()
{
    const int code = m_head->statusLine.code;
    if (code == 101)
        return Step::upgraded;
    const qint64 bodySoFar = m_received - m_bodyStart;
    if (code < 200 || m_isHeadRequest || code == 204 || code == 304) {
        m_remaining = 0;
    } else if (const std::optional<qint64> length = HttpMessage::expectedBodyLength(m_head->headers)) {
        m_remaining = *length - bodySoFar;
    } else if (HttpMessage::isChunked(m_head->headers)) {
        m_chunks.emplace();
        return m_chunks->feed(QByteArrayView(m_collected).sliced(m_bodyStart)) ? Step::complete : Step::more;
    } else {
        return Step::more; // until the origin closes
    }
    return *m_remaining <= 0 ? Step::complete : Step::more;
}

QByteArrayView ReplyFraming::keptBody() const
{
    if (!m_head || m_bodyStart >= m_collected.size())
        return {};
    return QByteArrayView(m_collected).sliced(m_bodyStart);
}

qint64 ReplyFraming::bodyTotal() const
{
    return m_head ? std::max<qint64>(m_received - m_bodyStart, 0) : 0;
}

} // namespace Features::NetworkInspector
