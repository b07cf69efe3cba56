#include "Features/NetworkInspector/Http/HttpMessage.h"

#include "Base/Text/SpacesAndTabs.h"

#include <QStringDecoder>

#include <limits>

namespace Features::NetworkInspector {

namespace {

constexpr int longestMethod = 20;

bool breaksHeadLine(char32_t character)
{
    switch (character) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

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
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !breaksHeadLine(text.at(at).unicode()))
            continue;
        if (at > start)
            lines.append(text.sliced(start, at - start));
        start = at + 1;
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines;
}

// Decimal digits after an optional sign, as a 64-bit number; none when the
// text is anything else or does not fit.
std::optional<qint64> signedDecimal(QStringView text, bool minusAllowed)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || (minusAllowed && text.front() == u'-'))) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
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
    return negative ? -value : value;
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
    const qsizetype strict = buffer.indexOf(QByteArrayView("\r\n\r\n"));
    if (strict >= 0)
        return strict + 4;
    const qsizetype loose = buffer.indexOf(QByteArrayView("\n\n"));
    if (loose >= 0)
        return loose + 2;
    return std::nullopt;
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

bool HttpMessage::isChunked(const Headers& headers)
{
    const std::optional<QString> coding = header(u"Transfer-Encoding", headers);
    return coding && coding->contains(QLatin1String("chunked"), Qt::CaseInsensitive);
}

std::optional<qint64> HttpMessage::expectedBodyLength(const Headers& headers)
{
    if (isChunked(headers))
        return std::nullopt;
    const std::optional<QString> length = header(u"Content-Length", headers);
    if (!length)
        return std::nullopt;
    const std::optional<qint64> value = signedDecimal(*length, true);
    if (!value)
        return std::nullopt;
    return std::max<qint64>(*value, 0);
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
