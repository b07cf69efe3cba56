#include "Features/NetworkInspector/Http/ReplyFraming.h"

#include "Platform/Network/Proxy/ProxyStream.h"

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

ReplyFraming::Step ReplyFraming::take(QByteArrayView bytes, bool last)
{
    m_passing = {};
    m_received += bytes.size();
    if (m_collected.size() < m_collectLimit)
        m_collected.append(bytes.data(), bytes.size());
    if (m_head)
        return follow(bytes);
    if (!m_isHttp) {
        m_passing = bytes;
        return Step::more;
    }
    const Step step = bytes.isEmpty() ? Step::more : readHeads();
    if (m_head)
        return step;
    // Held no further than the record collects, nor past the origin's end.
    if (last || m_collected.size() >= m_collectLimit)
        m_isHttp = false;
    // Interim heads pass, and everything once no head is looked for.
    const qsizetype to = m_isHttp ? m_headStart : m_collected.size();
    m_passing = QByteArrayView(m_collected).sliced(m_heldFrom, to - m_heldFrom);
    m_heldFrom = to;
    return step;
}

ReplyFraming::Step ReplyFraming::follow(QByteArrayView bytes)
{
    if (!m_body) // past a change of protocol
        return Step::more;
    const std::optional<qsizetype> count = m_body->take(bytes);
    if (!count)
        return Step::refused;
    m_bodyBytes += *count;
    m_passing = bytes.first(*count);
    return m_body->isDone() ? Step::complete : Step::more;
}

std::optional<qint64> ReplyFraming::unseenRoom() const
{
    const bool keptAll = m_collected.size() - m_bodyStart >= m_keptLimit || m_collected.size() >= m_collectLimit;
    if (!m_body || !keptAll)
        return std::nullopt;
    return m_body->unseenRoom();
}

ReplyFraming::Step ReplyFraming::passed(qint64 count)
{
    m_received += count;
    if (!m_body)
        return Step::more;
    m_bodyBytes += count;
    m_body->passed(count);
    return m_body->isDone() ? Step::complete : Step::more;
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
        if (!head) {
            m_isHttp = false;
            return Step::more;
        }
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
    using Kind = HttpMessage::Framing::Kind;
    const int code = m_head->statusLine.code;
    const HttpMessage::Framing& framing = m_head->framing;
    if (framing.kind == Kind::faultyHead)
        return Step::refused;
    if (code == 101) {
        m_passing = QByteArrayView(m_collected).sliced(m_heldFrom);
        m_finalHeadPassed = true;
        return Step::upgraded;
    }
    if (code < 200 || m_isHeadRequest || code == 204 || code == 304)
        m_body = BodyFollower::ofLength(0);
    else if (framing.kind == Kind::length)
        m_body = BodyFollower::ofLength(framing.length);
    else if (framing.kind == Kind::chunked)
        m_body = BodyFollower::chunked();
    else if (framing.kind == Kind::unstated || framing.kind == Kind::codedToTheClose)
        m_body = BodyFollower::untilClose();
    else
        return Step::refused;
    const QByteArrayView collected(m_collected);
    const std::optional<qsizetype> count = m_body->take(collected.sliced(m_bodyStart));
    if (!count)
        return Step::refused;
    m_bodyBytes = *count;
    const qsizetype end = m_bodyStart + *count;
    const HttpMessage::Headers& headers = m_head->headers;
    m_keepsAlive = !m_closeAfter && !m_body->endsAtClose() && HttpMessage::keepsConnection(m_head->statusLine.version, headers);
    // A close option already written says it; HTTP/1.0 or the close alone does not.
    const bool saysClose = !HttpMessage::keepsConnection(QStringLiteral("HTTP/1.1"), headers);
    const bool addsClose = !m_keepsAlive && !saysClose;
    if (framing.lengthBeside || addsClose) {
        QByteArray head = collected.sliced(m_headStart, m_bodyStart - m_headStart).toByteArray();
        if (framing.lengthBeside)
            head = HttpMessage::withoutContentLength(head);
        if (addsClose)
            head = HttpMessage::withConnectionClose(head);
        m_rewritten = collected.sliced(m_heldFrom, m_headStart - m_heldFrom).toByteArray();
        m_rewritten += head;
        m_rewritten += collected.sliced(m_bodyStart, *count);
        m_passing = m_rewritten;
    } else {
        m_passing = collected.sliced(m_heldFrom, end - m_heldFrom);
    }
    m_finalHeadPassed = true;
    return m_body->isDone() ? Step::complete : Step::more;
}

QByteArrayView ReplyFraming::keptBody() const
{
    if (!m_head || m_bodyStart >= m_collected.size())
        return {};
    const QByteArrayView body = QByteArrayView(m_collected).sliced(m_bodyStart);
    return body.first(std::min<qint64>(body.size(), m_bodyBytes));
}

} // namespace Features::NetworkInspector
