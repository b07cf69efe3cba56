#include "Features/NetworkInspector/Http/ReplyFraming.h"

#include "Features/NetworkInspector/Http/HopByHop.h"
#include "Platform/Network/Proxy/ProxyStream.h"

namespace Features::NetworkInspector {

namespace {

const QByteArray closingLine("Connection: close\r\n");
const QSet<QByteArray> lengthField{"content-length"};

// A 101 is final for the connection: the one 1xx that is no interim reply.
bool isInterim(int code)
{
    return code >= 100 && code < 200 && code != 101;
}

// A head as it goes on, where that is not as it came: without the hop's
// fields and `dropped`, with `added` after the rest.
std::optional<QByteArray> changedHead(QByteArrayView head, const HttpMessage::Headers& headers,
                                      QSet<QByteArray> dropped, QByteArrayView added = {})
{
    dropped.unite(HopByHop::fieldsIn(headers));
    if (dropped.isEmpty() && added.isEmpty())
        return std::nullopt;
    return HttpMessage::rebuilt(HttpMessage::firstLine(head), head, dropped, added);
}

} // namespace

ReplyFraming::ReplyFraming(bool isHeadRequest, qint64 keptLimit, QStringList offeredProtocols)
    : m_isHeadRequest(isHeadRequest)
    , m_keptLimit(keptLimit)
    , m_collectLimit(keptLimit + Platform::ProxyStream::largestRead)
    , m_offeredProtocols(std::move(offeredProtocols))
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
    if (m_head || step == Step::refused)
        return step;
    // Held no further than the record collects, nor past the origin's end.
    if (last || m_collected.size() >= m_collectLimit)
        m_isHttp = false;
    // Interim heads pass, and everything once no head is looked for.
    m_rewritten = std::exchange(m_interim, QByteArray());
    m_heldFrom = m_headStart;
    if (!m_isHttp) {
        m_rewritten += QByteArrayView(m_collected).sliced(m_headStart);
        m_heldFrom = m_collected.size();
    }
    m_passing = m_rewritten;
    return step;
}

ReplyFraming::Step ReplyFraming::follow(QByteArrayView bytes)
{
    if (!m_body) // past a change of protocol
        return Step::more;
    const std::optional<qsizetype> count = m_body->take(bytes);
    if (!count)
        return refuse(Fault::endUnclear);
    m_readPastItsEnd = m_readPastItsEnd || *count < bytes.size();
    m_bodyBytes += *count;
    m_passing = bytes.first(*count);
    return m_body->isDone() ? Step::complete : Step::more;
}

ReplyFraming::Step ReplyFraming::refuse(Fault fault)
{
    m_fault = fault;
    return Step::refused;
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
        // An interim head that peers could read otherwise is no more passed on than a final one.
        if (isInterim(head->statusLine.code) && head->framing.kind == HttpMessage::Framing::Kind::faultyHead)
            return refuse(Fault::endUnclear);
        if (isInterim(head->statusLine.code)) {
            const QByteArrayView interim = rest.first(head->bodyOffset);
            const QSet<QByteArray> dropped = head->framing.lengthBeside ? lengthField : QSet<QByteArray>{};
            m_interim += changedHead(interim, head->headers, dropped).value_or(interim.toByteArray());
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
        return refuse(Fault::endUnclear);
    const QByteArrayView collected(m_collected);
    if (code == 101) {
        // Otherwise an origin could take over the client's connection, and
        // be sent its next request, to any host, as its own.
        if (!HopByHop::switchesAsOffered(m_head->headers, m_offeredProtocols))
            return refuse(Fault::unaskedSwitch);
        m_rewritten = std::exchange(m_interim, QByteArray());
        m_rewritten += collected.sliced(m_headStart);
        m_passing = m_rewritten;
        m_finalHeadPassed = true;
        return Step::upgraded;
    }
    if (m_isHeadRequest || code == 204 || code == 304)
        m_body = BodyFollower::ofLength(0);
    else if (framing.kind == Kind::length)
        m_body = BodyFollower::ofLength(framing.length);
    else if (framing.kind == Kind::chunked)
        m_body = BodyFollower::chunked();
    else if (framing.kind == Kind::unstated || framing.kind == Kind::codedToTheClose)
        m_body = BodyFollower::untilClose();
    else
        return refuse(Fault::endUnclear);
    const std::optional<qsizetype> count = m_body->take(collected.sliced(m_bodyStart));
    if (!count)
        return refuse(Fault::endUnclear);
    m_bodyBytes = *count;
    m_readPastItsEnd = *count < collected.size() - m_bodyStart;
    const qsizetype end = m_bodyStart + *count;
    m_keepsAlive = !m_closeAfter && !m_requestStillComing && !m_body->endsAtClose()
        && HttpMessage::keepsConnection(m_head->statusLine.version, m_head->headers);
    const QSet<QByteArray> dropped = framing.lengthBeside ? lengthField : QSet<QByteArray>{};
    const QByteArrayView head = collected.sliced(m_headStart, m_bodyStart - m_headStart);
    const std::optional<QByteArray> changed =
        changedHead(head, m_head->headers, dropped, m_keepsAlive ? QByteArrayView() : closingLine);
    if (m_interim.isEmpty() && !changed) {
        m_passing = collected.sliced(m_heldFrom, end - m_heldFrom);
    } else {
        m_rewritten = std::exchange(m_interim, QByteArray());
        m_rewritten += changed ? QByteArrayView(*changed) : head;
        m_rewritten += collected.sliced(m_bodyStart, *count);
        m_passing = m_rewritten;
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
