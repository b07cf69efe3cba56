#include "Features/NetworkInspector/Http/HttpMessage.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Features/NetworkInspector/Http/HeadEndScanner.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace Features::NetworkInspector {

namespace {

constexpr int longestMethod = 20;

// The head's text as UTF-8, or as ISO Latin-1 when it is not.
QString headText(QByteArrayView head)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(head);
    return utf8.hasError() ? QString::fromLatin1(head) : text;
}

// The head's lines without the empty ones; none when the head is incomplete.
std::optional<QStringList> headLines(QByteArrayView buffer, qsizetype& bodyOffset)
{
    const std::optional<qsizetype> length = HttpMessage::headLength(buffer);
    if (!length)
        return std::nullopt;
    bodyOffset = *length;
    const QString text = headText(buffer.first(*length));
    // Lines end as the framing reads them, so that the record shows the fields the peers read.
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines;
}

// Decimal digits alone, as a 64-bit number; none when the text is anything
// else or does not fit.
std::optional<qint64> decimal(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar character : text) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
        const int digit = character.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Decimal digits after an optional sign.
std::optional<qint64> signedDecimal(QStringView text, bool minusAllowed)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || (minusAllowed && text.front() == u'-'))) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    const std::optional<qint64> value = decimal(text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

// Spaces and tabs off both ends.
QByteArrayView trimmedBytes(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// The elements of comma-separated values, each trimmed, empty ones kept.
QList<QByteArrayView> listElements(const QList<QByteArrayView>& values)
{
    QList<QByteArrayView> elements;
    for (QByteArrayView value : values) {
        for (qsizetype start = 0;;) {
            const qsizetype comma = value.indexOf(',', start);
            elements.append(trimmedBytes(value.sliced(start, (comma < 0 ? value.size() : comma) - start)));
            if (comma < 0)
                break;
            start = comma + 1;
        }
    }
    return elements;
}

// The header field lines of a whole head as HTTP/1.1 reads them: a line
// ends at a line feed, a carriage return just before it dropped; blank lines
// before the first line are skipped, and the first blank one after it ends
// the head.
class FieldLines {
public:
    explicit FieldLines(QByteArrayView head)
        : m_head(head)
    {
        while (nextLine() && m_line.isEmpty()) {
        }
    }

    // To the next field line; false at the head's end.
    bool next()
    {
        if (!nextLine() || m_line.isEmpty()) {
            m_endsEarly = !m_line.isEmpty() || m_at < m_head.size();
            return false;
        }
        return true;
    }
    // The line without its end.
    QByteArrayView line() const { return m_line; }
    // Where the line starts in the head, and its length with its end.
    qsizetype start() const { return m_start; }
    qsizetype length() const { return m_at - m_start; }
    // Bytes follow the blank line that ends the head, or it has none.
    bool endsEarly() const { return m_endsEarly; }

private:
    bool nextLine()
    {
        if (m_at >= m_head.size()) {
            m_line = {};
            return false;
        }
        m_start = m_at;
        const qsizetype feed = m_head.indexOf('\n', m_at);
        m_at = feed < 0 ? m_head.size() : feed + 1;
        m_line = m_head.sliced(m_start, (feed < 0 ? m_head.size() : feed) - m_start);
        if (m_line.endsWith('\r'))
            m_line.chop(1);
        return true;
    }

    QByteArrayView m_head;
    QByteArrayView m_line;
    qsizetype m_start = 0;
    qsizetype m_at = 0;
    bool m_endsEarly = false;
};

// A carriage return ends a line only before a line feed; alone, some peers
// take it for a line's end and others for a byte of the line.
bool holdsBareCarriageReturn(QByteArrayView head)
{
    for (qsizetype at = head.indexOf('\r'); at >= 0; at = head.indexOf('\r', at + 1)) {
        if (at + 1 >= head.size() || head[at + 1] != '\n')
            return true;
    }
    return false;
}

bool holdsControlCharacter(QByteArrayView line)
{
    return std::any_of(line.begin(), line.end(), [](char byte) {
        return (byte >= 0 && byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

bool isContentLength(QByteArrayView name)
{
    return name.compare(QByteArrayView("Content-Length"), Qt::CaseInsensitive) == 0;
}

// The one length all elements state, or none.
std::optional<qint64> statedLength(const QList<QByteArrayView>& values)
{
    std::optional<qint64> length;
    for (QByteArrayView element : listElements(values)) {
        const std::optional<qint64> value = decimal(QString::fromLatin1(element));
        if (!value || (length && *length != *value))
            return std::nullopt;
        length = value;
    }
    return length;
}

// Whether the last coding named is chunked; empty elements name none.
bool endsChunked(const QList<QByteArrayView>& values)
{
    QByteArrayView last;
    for (QByteArrayView element : listElements(values)) {
        if (!element.isEmpty())
            last = element;
    }
    return last.compare(QByteArrayView("chunked"), Qt::CaseInsensitive) == 0;
}

std::optional<quint16> portNumber(QStringView text)
{
    const std::optional<qint64> value = signedDecimal(text, false);
    if (!value || *value > std::numeric_limits<quint16>::max())
        return std::nullopt;
    return quint16(*value);
}

bool isMethod(const QString& method)
{
    const QList<uint> characters = method.toUcs4();
    if (characters.size() > longestMethod)
        return false;
    for (uint character : characters) {
        if (character != '-' && !QChar::isLetter(character))
            return false;
    }
    return true;
}

bool isHttpVersion(const QString& version)
{
    return version.toUpper().startsWith(QLatin1String("HTTP/"));
}

} // namespace

std::optional<qsizetype> HttpMessage::headLength(QByteArrayView buffer)
{
    HeadEndScanner scanner;
    scanner.grew(buffer);
    return scanner.end();
}

std::optional<HttpMessage::Head> HttpMessage::parseRequest(QByteArrayView buffer)
{
    Head head;
    const std::optional<QStringList> lines = headLines(buffer, head.bodyOffset);
    if (!lines)
        return std::nullopt;
    const QStringList words = lines->first().split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return std::nullopt;
    head.requestLine.method = words.at(0).toUpper();
    if (!isMethod(head.requestLine.method))
        return std::nullopt;
    head.requestLine.target = words.at(1);
    head.requestLine.version = words.size() >= 3 ? words.at(2) : QStringLiteral("HTTP/1.1");
    if (!isHttpVersion(head.requestLine.version))
        return std::nullopt;
    head.headers = parseHeaders(lines->mid(1));
    head.framing = framing(buffer.first(head.bodyOffset));
    return head;
}

std::optional<HttpMessage::ResponseHead> HttpMessage::parseResponse(QByteArrayView buffer)
{
    ResponseHead head;
    const std::optional<QStringList> lines = headLines(buffer, head.bodyOffset);
    if (!lines)
        return std::nullopt;
    // At most three pieces: the reason is the rest of the line after the one
    // space that follows the code.
    const QString& line = lines->first();
    QStringList pieces;
    qsizetype at = 0;
    while (pieces.size() < 2 && at < line.size()) {
        if (line.at(at) == u' ') {
            ++at;
            continue;
        }
        const qsizetype end = line.indexOf(u' ', at);
        pieces.append(line.mid(at, end < 0 ? -1 : end - at));
        at = end < 0 ? line.size() : end + 1;
    }
    if (pieces.size() < 2)
        return std::nullopt;
    const std::optional<qint64> code = signedDecimal(pieces.at(1), true);
    if (!code || *code < 100 || *code > 599 || !isHttpVersion(pieces.at(0)))
        return std::nullopt;
    head.statusLine = {pieces.at(0), int(*code), line.mid(at)};
    head.headers = parseHeaders(lines->mid(1));
    head.framing = framing(buffer.first(head.bodyOffset));
    return head;
}

HttpMessage::Headers HttpMessage::parseHeaders(const QStringList& lines)
{
    Headers headers;
    QMap<QString, QString> namesByFolded;
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = Base::trimmedOfSpacesAndTabs(line.first(colon));
        if (name.isEmpty())
            continue;
        const QString value = Base::trimmedOfSpacesAndTabs(line.sliced(colon + 1));
        const QString folded = name.toLower();
        const auto known = namesByFolded.constFind(folded);
        if (known == namesByFolded.cend()) {
            namesByFolded.insert(folded, name);
            headers.insert(name, value);
            continue;
        }
        QString& merged = headers[*known];
        merged += folded == QLatin1String("set-cookie") ? QStringLiteral("\n") : QStringLiteral(", ");
        merged += value;
    }
    return headers;
}

std::optional<QString> HttpMessage::header(QStringView name, const Headers& headers)
{
    for (auto field = headers.cbegin(); field != headers.cend(); ++field) {
        if (field.key().compare(name, Qt::CaseInsensitive) == 0)
            return field.value();
    }
    return std::nullopt;
}

HttpMessage::Framing HttpMessage::framing(QByteArrayView head)
{
    using Kind = Framing::Kind;
    QList<QByteArrayView> lengths;
    QList<QByteArrayView> codings;
    if (holdsBareCarriageReturn(head))
        return {Kind::faultyHead};
    FieldLines lines(head);
    while (lines.next()) {
        const QByteArrayView line = lines.line();
        if (holdsControlCharacter(line))
            return {Kind::faultyHead};
        // A line that starts with white space continues the one before for
        // some peers and stands alone for others.
        if (line.front() == ' ' || line.front() == '\t')
            return {Kind::faultyHead};
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArrayView name = line.first(colon);
        if (name.contains(' ') || name.contains('\t'))
            return {Kind::faultyHead};
        if (isContentLength(name))
            lengths.append(line.sliced(colon + 1));
        else if (name.compare(QByteArrayView("Transfer-Encoding"), Qt::CaseInsensitive) == 0)
            codings.append(line.sliced(colon + 1));
    }
    if (lines.endsEarly())
        return {Kind::faultyHead};
    // A coding rules over a length, which then cannot be trusted to agree,
    // nor passed on beside it.
    if (!codings.isEmpty())
        return Framing{endsChunked(codings) ? Kind::chunked : Kind::codedToTheClose, 0, !lengths.isEmpty()};
    if (lengths.isEmpty())
        return {};
    const std::optional<qint64> length = statedLength(lengths);
    return length ? Framing{Kind::length, *length} : Framing{Kind::faultyLength};
}

QByteArrayView HttpMessage::firstLine(QByteArrayView head)
{
    FieldLines lines(head);
    return lines.line();
}

QByteArray HttpMessage::rebuilt(QByteArrayView firstLine, QByteArrayView head, const QSet<QByteArray>& dropped,
                                QByteArrayView added)
{
    QByteArray made;
    made.reserve(head.size() + added.size() + 2);
    made.append(firstLine).append("\r\n");
    FieldLines lines(head);
    while (lines.next()) {
        const QByteArrayView line = lines.line();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && dropped.contains(line.first(colon).toByteArray().toLower()))
            continue;
        made.append(line).append("\r\n");
    }
    return made.append(added).append("\r\n");
}

QList<QByteArray> HttpMessage::fieldNames(QByteArrayView head)
{
    QList<QByteArray> names;
    FieldLines lines(head);
    while (lines.next()) {
        const qsizetype colon = lines.line().indexOf(':');
        if (colon > 0)
            names.append(lines.line().first(colon).toByteArray().toLower());
    }
    return names;
}

bool HttpMessage::keepsConnection(const QString& version, const Headers& headers)
{
    if (version.compare(QLatin1String("HTTP/1.1"), Qt::CaseInsensitive) != 0)
        return false;
    for (const QStringView field : {QStringView(u"Connection"), QStringView(u"Proxy-Connection")}) {
        const QStringList options = header(field, headers).value_or(QString()).split(u',');
        for (const QString& option : options) {
            if (Base::trimmedOfSpacesAndTabs(option).compare(QLatin1String("close"), Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    return true;
}

bool HttpMessage::isIdempotent(QStringView method)
{
    static const QStringList idempotent{QStringLiteral("GET"), QStringLiteral("HEAD"), QStringLiteral("OPTIONS"),
                                        QStringLiteral("TRACE"), QStringLiteral("PUT"), QStringLiteral("DELETE")};
    return idempotent.contains(method);
}

HttpMessage::HostPort HttpMessage::splitHostPort(const QString& text, quint16 defaultPort)
{
    const qsizetype close = text.indexOf(u']');
    if (text.startsWith(u'[') && close >= 0) {
        const QStringView after = QStringView(text).sliced(close + 1);
        quint16 port = defaultPort;
        if (after.size() > 1 && after.front() == u':')
            port = portNumber(after.sliced(1)).value_or(defaultPort);
        return {text.sliced(1, close - 1), port};
    }
    const QStringList pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() == 2) {
        if (const std::optional<quint16> port = portNumber(pieces.at(1)))
            return {pieces.at(0), *port};
    }
    return {text, defaultPort};
}

} // namespace Features::NetworkInspector
