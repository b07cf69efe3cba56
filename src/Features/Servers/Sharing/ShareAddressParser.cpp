#include "Features/Servers/Sharing/ShareAddressParser.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace Features::Servers {

namespace {

constexpr char16_t escapeCharacter = 27;

bool endsCandidate(QChar character)
{
    switch (character.unicode()) {
    case u',':
    case u']':
    case u')':
    case u'"':
    case u'\'':
    case u'<':
    case u'>':
    case u'[':
    case u'(':
    case escapeCharacter: return true;
    default: return character.isSpace();
    }
}

bool isPlainHostName(const QString& name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    qsizetype labelStart = 0;
    for (qsizetype at = 0; at <= name.size(); ++at) {
        if (at < name.size() && name.at(at) != u'.') {
            const char16_t c = name.at(at).unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
                return false;
            continue;
        }
        if (at == labelStart || name.at(labelStart) == u'-' || name.at(at - 1) == u'-')
            return false;
        labelStart = at + 1;
    }
    return true;
}

// The next line end, carriage return or line feed, at or after `from`; -1 for none.
qsizetype nextLineEnd(QByteArrayView chunk, qsizetype from)
{
    const char* start = chunk.data() + from;
    const size_t length = size_t(chunk.size() - from);
    const void* feed = std::memchr(start, '\n', length);
    const size_t feedAt = feed ? size_t(static_cast<const char*>(feed) - start) : length;
    const void* carriage = std::memchr(start, '\r', feedAt);
    const size_t end = carriage ? size_t(static_cast<const char*>(carriage) - start) : feedAt;
    return end == length ? -1 : from + qsizetype(end);
}

// The last line end in [from, to); -1 for none.
qsizetype lastLineEnd(QByteArrayView chunk, qsizetype from, qsizetype to)
{
    const char* start = chunk.data() + from;
    const size_t length = size_t(to - from);
    const void* feed = ::memrchr(start, '\n', length);
    const size_t after = feed ? size_t(static_cast<const char*>(feed) - start) + 1 : 0;
    const void* carriage = ::memrchr(start + after, '\r', length - after);
    if (carriage)
        return from + qsizetype(static_cast<const char*>(carriage) - start);
    return feed ? from + qsizetype(after) - 1 : -1;
}

// Where the next candidate is: every line that may hold an address has a
// slash (the scheme's, whether or not escapes cut it), so the bytes up to
// the next one are skipped at memchr's pace. Kept per chunk so the bytes are
// searched once.
class CandidateSearch {
public:
    explicit CandidateSearch(QByteArrayView chunk) : m_chunk(chunk) {}

    // -1 when none is left.
    qsizetype next(qsizetype from)
    {
        if (m_slash == unsearched || (m_slash >= 0 && m_slash < from)) {
            const void* found = std::memchr(m_chunk.data() + from, '/', size_t(m_chunk.size() - from));
            m_slash = found ? qsizetype(static_cast<const char*>(found) - m_chunk.data()) : -1;
        }
        return m_slash;
    }

private:
    static constexpr qsizetype unsearched = -2;

    QByteArrayView m_chunk;
    qsizetype m_slash = unsearched;
};

// Whether a finished line may hold an address: the scheme as it stands, or
// escapes with what the scheme is made of around them.
bool mayHoldAddress(QByteArrayView line)
{
    if (line.contains("https://"))
        return true;
    return line.contains(char(escapeCharacter)) && line.contains(':') && line.contains('/');
}

} // namespace

ShareAddressParser::ShareAddressParser(ShareRelay relay) : m_relay(std::move(relay)) {}

QList<QUrl> ShareAddressParser::feed(QByteArrayView chunk)
{
    QList<QUrl> found;
    // The scheme may be cut between the last chunk and this one.
    if (!m_lineMatters && !m_pending.isEmpty() && !chunk.isEmpty()) {
        const QByteArray seam = m_pending.right(7) + chunk.first(std::min<qsizetype>(7, chunk.size())).toByteArray();
        m_lineMatters = seam.contains("https://");
    }
    CandidateSearch candidates(chunk);
    qsizetype at = 0;
    while (at < chunk.size()) {
        if (m_lineMatters) {
            const qsizetype end = nextLineEnd(chunk, at);
            append(chunk.sliced(at, (end < 0 ? chunk.size() : end) - at));
            if (end < 0)
                break;
            endLine(found);
            at = end + 1;
            continue;
        }
        // Lines ended before the next candidate hold nothing: only the last end counts.
        const qsizetype candidate = candidates.next(at);
        const qsizetype limit = candidate < 0 ? chunk.size() : candidate;
        if (const qsizetype end = lastLineEnd(chunk, at, limit); end >= 0) {
            m_pending.clear();
            m_discarding = false;
            at = end + 1;
        }
        append(chunk.sliced(at, limit - at));
        at = limit;
        m_lineMatters = candidate >= 0;
    }
    return found;
}

void ShareAddressParser::append(QByteArrayView bytes)
{
    if (m_discarding || bytes.isEmpty())
        return;
    if (m_pending.size() + bytes.size() > longestLine) {
        m_pending.clear();
        m_discarding = true;
        return;
    }
    m_pending.append(bytes);
}

void ShareAddressParser::endLine(QList<QUrl>& found)
{
    if (!m_discarding && !m_pending.isEmpty() && mayHoldAddress(m_pending))
        found += addresses(QString::fromUtf8(m_pending), m_relay);
    m_pending.clear();
    m_discarding = false;
    m_lineMatters = false;
}

QList<QUrl> ShareAddressParser::addresses(const QString& line, const ShareRelay& relay)
{
    const QString text = strippingEscapes(line);
    static const QString scheme = QStringLiteral("https://");
    QList<QUrl> result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(scheme, from);
        if (start < 0)
            return result;
        qsizetype end = start + scheme.size();
        while (end < text.size() && !endsCandidate(text.at(end)))
            ++end;
        from = start + scheme.size();
        const std::optional<QUrl> found = address(text.sliced(start, end - start), relay);
        if (found && !result.contains(*found))
            result.append(*found);
    }
}

std::optional<QUrl> ShareAddressParser::address(QString candidate, const ShareRelay& relay)
{
    while (candidate.endsWith(u'.') || candidate.endsWith(u';') || candidate.endsWith(u':'))
        candidate.chop(1);
    static const QString scheme = QStringLiteral("https://");
    if (candidate.size() > longestCandidate || !candidate.startsWith(scheme))
        return std::nullopt;
    const QStringView rest = QStringView(candidate).sliced(scheme.size());
    qsizetype authorityEnd = 0;
    while (authorityEnd < rest.size() && rest.at(authorityEnd) != u'/' && rest.at(authorityEnd) != u'?'
           && rest.at(authorityEnd) != u'#')
        ++authorityEnd;
    const QStringView authority = rest.first(authorityEnd);
    const QStringView tail = rest.sliced(authorityEnd);
    // No user, password or port; no query or fragment; no path but "/".
    if (authority.contains(u'@') || authority.contains(u':') || !(tail.isEmpty() || tail == u"/"))
        return std::nullopt;
    const QString host = authority.toString().toLower();
    if (!isPlainHostName(host) || relay.untrustedHosts.contains(host))
        return std::nullopt;
    const QString suffix = u'.' + relay.addressDomain;
    if (!host.endsWith(suffix) || host.size() <= suffix.size())
        return std::nullopt;
    return QUrl(scheme + host);
}

QString ShareAddressParser::strippingEscapes(const QString& text)
{
    if (!text.contains(QChar(escapeCharacter)))
        return text;
    QString kept;
    kept.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at) != QChar(escapeCharacter)) {
            kept.append(text.at(at++));
            continue;
        }
        ++at;
        if (at >= text.size())
            break;
        if (text.at(at) != u'[') {
            // The escape and the one character after it, a pair of halves counting as one.
            at += text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            continue;
        }
        ++at;
        while (at < text.size()) {
            const char16_t c = text.at(at++).unicode();
            if (c >= 64 && c <= 126)
                break;
        }
    }
    return kept;
}

} // namespace Features::Servers
