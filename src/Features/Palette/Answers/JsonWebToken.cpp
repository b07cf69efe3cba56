#include "Features/Palette/Answers/JsonWebToken.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>

namespace Features::Palette {

namespace {

// Seconds outside years 1 to 9999 are no date anyone means, and past them the
// conversion to milliseconds would overflow (an "exp" of 1e300).
constexpr double earliestTokenSeconds = -62135596800.0; // 0001-01-01T00:00:00Z
constexpr double latestTokenSeconds = 253402300799.0;   // 9999-12-31T23:59:59Z

bool isTokenBase64Character(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')
        || (character >= '0' && character <= '9') || character == '+' || character == '/';
}

// base64url with or without padding, decoded strictly after padding it out.
std::optional<QByteArray> tokenSegmentBytes(QStringView segment)
{
    QByteArray text = segment.toLatin1();
    if (text.size() != segment.size())
        return std::nullopt;
    text.replace('-', '+').replace('_', '/');
    while (text.size() % 4 != 0)
        text.append('=');
    qsizetype padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!isTokenBase64Character(text[i]))
            return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<QString> tokenUtf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QJsonObject> tokenJsonObject(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QDateTime> tokenTime(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || seconds < earliestTokenSeconds || seconds > latestTokenSeconds)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

} // namespace

std::optional<JsonWebToken> JsonWebToken::decode(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    const qsizetype firstDot = text.indexOf(u'.');
    const qsizetype secondDot = firstDot < 0 ? -1 : text.indexOf(u'.', firstDot + 1);
    if (secondDot < 0 || text.indexOf(u'.', secondDot + 1) >= 0)
        return std::nullopt;
    const QStringView headerSegment = text.left(firstDot);
    const QStringView payloadSegment = text.mid(firstDot + 1, secondDot - firstDot - 1);
    if (headerSegment.isEmpty() || payloadSegment.isEmpty())
        return std::nullopt;

    const auto headerBytes = tokenSegmentBytes(headerSegment);
    const auto payloadBytes = tokenSegmentBytes(payloadSegment);
    if (!headerBytes || !payloadBytes)
        return std::nullopt;
    const auto headerText = tokenUtf8Text(*headerBytes);
    const auto payloadText = tokenUtf8Text(*payloadBytes);
    if (!headerText || !payloadText)
        return std::nullopt;
    const auto headerObject = tokenJsonObject(*headerBytes);
    const auto payloadObject = tokenJsonObject(*payloadBytes);
    if (!headerObject || !payloadObject || !headerObject->contains(QLatin1String("alg")))
        return std::nullopt;

    JsonWebToken token;
    token.header = *headerText;
    token.payload = *payloadText;
    const QJsonValue algorithm = headerObject->value(QLatin1String("alg"));
    if (algorithm.isString())
        token.algorithm = algorithm.toString();
    token.issuedAt = tokenTime(payloadObject->value(QLatin1String("iat")));
    token.expiresAt = tokenTime(payloadObject->value(QLatin1String("exp")));
    return token;
}

} // namespace Features::Palette
