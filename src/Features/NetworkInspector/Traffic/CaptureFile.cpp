#include "Features/NetworkInspector/Traffic/CaptureFile.h"

#include "Core/Settings/JsonRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Features::NetworkInspector {

namespace {

using Kind = CapturedExchange::Outcome::Kind;

constexpr std::array<const char*, 4> outcomeNames{"completed", "tunnelled", "failed", "blocked"};
constexpr qint64 smallestWhole = std::numeric_limits<qint64>::min();
constexpr qint64 largestWhole = std::numeric_limits<qint64>::max();

QJsonObject headersJson(const HttpMessage::Headers& headers)
{
    QJsonObject object;
    for (auto field = headers.cbegin(); field != headers.cend(); ++field)
        object.insert(field.key(), field.value());
    return object;
}

QJsonObject bodyJson(const CapturedBody& body)
{
    return {{QStringLiteral("data"), QString::fromLatin1(body.data.toBase64())},
            {QStringLiteral("totalBytes"), body.totalBytes},
            {QStringLiteral("kind"), bodyKindName(body.kind)}};
}

QJsonObject outcomeJson(const CapturedExchange::Outcome& outcome)
{
    QJsonObject payload;
    if (outcome.kind == Kind::failed || outcome.kind == Kind::blocked)
        payload.insert(QStringLiteral("_0"), outcome.payload);
    return {{QString::fromLatin1(outcomeNames.at(std::size_t(outcome.kind))), payload}};
}

bool isFinite(const ExchangeTiming& timing)
{
    if (!std::isfinite(timing.total))
        return false;
    return std::all_of(timing.segments.cbegin(), timing.segments.cend(), [](const ExchangeTiming::Segment& segment) {
        return std::isfinite(segment.start) && std::isfinite(segment.length);
    });
}

QJsonObject timingJson(const ExchangeTiming& timing)
{
    QJsonArray segments;
    for (const ExchangeTiming::Segment& segment : timing.segments)
        segments.append(QJsonObject{{QStringLiteral("phase"), ExchangeTiming::label(segment.phase)},
                                    {QStringLiteral("start"), segment.start},
                                    {QStringLiteral("length"), segment.length}});
    return {{QStringLiteral("segments"), segments}, {QStringLiteral("total"), timing.total}};
}

std::optional<QJsonObject> exchangeJson(const CapturedExchange& exchange)
{
    if ((exchange.duration && !std::isfinite(*exchange.duration)) || (exchange.timing && !isFinite(*exchange.timing)))
        return std::nullopt;
    QJsonObject object{
        {QStringLiteral("id"), exchange.id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("startedAt"), exchange.startedAt.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("method"), exchange.method},
        {QStringLiteral("url"), exchange.url},
        {QStringLiteral("host"), exchange.host},
        {QStringLiteral("path"), exchange.path},
        {QStringLiteral("scheme"), exchange.scheme},
        {QStringLiteral("requestHeaders"), headersJson(exchange.requestHeaders)},
        {QStringLiteral("requestBody"), bodyJson(exchange.requestBody)},
        {QStringLiteral("responseHeaders"), headersJson(exchange.responseHeaders)},
        {QStringLiteral("responseBody"), bodyJson(exchange.responseBody)},
        {QStringLiteral("outcome"), outcomeJson(exchange.outcome)},
        {QStringLiteral("isReplay"), exchange.isReplay},
    };
    if (exchange.statusCode)
        object.insert(QStringLiteral("statusCode"), *exchange.statusCode);
    if (exchange.duration)
        object.insert(QStringLiteral("duration"), *exchange.duration);
    if (exchange.processName)
        object.insert(QStringLiteral("processName"), *exchange.processName);
    if (exchange.timing)
        object.insert(QStringLiteral("timing"), timingJson(*exchange.timing));
    if (exchange.tunnelBytesUp)
        object.insert(QStringLiteral("tunnelBytesUp"), *exchange.tunnelBytesUp);
    if (exchange.tunnelBytesDown)
        object.insert(QStringLiteral("tunnelBytesDown"), *exchange.tunnelBytesDown);
    return object;
}

// Reads members and keeps the first thing that could not be read, with the
// path of members down to it.
class CaptureReading {
public:
    bool failed() const { return !m_problem.isEmpty(); }
    // "<path>: <what>." as the end of a sentence.
    QString problem() const
    {
        return m_path + QStringLiteral(": ") + m_problem + (m_problem.endsWith(u'.') ? QString() : QStringLiteral("."));
    }

    void fail(const QString& path, const QString& problem)
    {
        if (failed())
            return;
        m_path = path;
        m_problem = problem;
    }

    // The member's value; none when it is absent (or null) and may be, or
    // when it must be there and is not.
    std::optional<QJsonValue> member(const QJsonObject& object, const QString& path, const char* key, bool required)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return value;
        if (required)
            fail(path + QLatin1String(key), QStringLiteral("missing"));
        return std::nullopt;
    }

    std::optional<QString> string(const QJsonObject& object, const QString& path, const char* key, bool required = true)
    {
        return typed<QString>(object, path, key, required, "not a string", [](const QJsonValue& value) {
            return value.isString() ? std::optional(value.toString()) : std::nullopt;
        });
    }

    std::optional<double> number(const QJsonObject& object, const QString& path, const char* key, bool required = true)
    {
        return typed<double>(object, path, key, required, "not a number", [](const QJsonValue& value) {
            return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
        });
    }

    std::optional<QJsonObject> object(const QJsonObject& object, const QString& path, const char* key,
                                      bool required = true)
    {
        return typed<QJsonObject>(object, path, key, required, "not an object", [](const QJsonValue& value) {
            return value.isObject() ? std::optional(value.toObject()) : std::nullopt;
        });
    }

    std::optional<qint64> whole(const QJsonObject& object, const QString& path, const char* key, bool required = true)
    {
        return typed<qint64>(object, path, key, required, "not a whole number within 64 bits", [](const QJsonValue& value) {
            return Core::JsonRecords::wholeNumber(value, smallestWhole, largestWhole);
        });
    }

private:
    // The member converted, or none: absent where it may be, or failed.
    template <typename Value, typename Convert>
    std::optional<Value> typed(const QJsonObject& object, const QString& path, const char* key, bool required,
                               const char* problem, Convert convert)
    {
        const std::optional<QJsonValue> value = member(object, path, key, required);
        if (!value)
            return std::nullopt;
        std::optional<Value> converted = convert(*value);
        if (!converted)
            fail(path + QLatin1String(key), QString::fromLatin1(problem));
        return converted;
    }

    QString m_path;
    QString m_problem;
};

bool isHexDigit(QChar character)
{
    return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f')
        || (character >= u'A' && character <= u'F');
}

// The canonical 36-character form, hexadecimal digits in either case.
bool isUuidText(const QString& text)
{
    if (text.size() != 36)
        return false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
        if (hyphen ? text.at(at) != u'-' : !isHexDigit(text.at(at)))
            return false;
    }
    return true;
}

// The written form (UTC with Z), and any other ISO 8601 date and time that
// names its offset; a time without one would mean whatever zone reads it.
std::optional<QDateTime> isoDateTime(const QString& text)
{
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return date;
}

HttpMessage::Headers readHeaders(CaptureReading& reading, const QJsonObject& record, const char* key)
{
    HttpMessage::Headers headers;
    const std::optional<QJsonObject> object = reading.object(record, QString(), key);
    if (!object)
        return headers;
    for (auto field = object->constBegin(); field != object->constEnd(); ++field) {
        if (!field.value().isString()) {
            reading.fail(QLatin1String(key) + u'.' + field.key(), QStringLiteral("not a string"));
            return headers;
        }
        headers.insert(field.key(), field.value().toString());
    }
    return headers;
}

CapturedBody readBody(CaptureReading& reading, const QJsonObject& record, const char* key)
{
    CapturedBody body;
    const std::optional<QJsonObject> object = reading.object(record, QString(), key);
    if (!object)
        return body;
    const QString path = QLatin1String(key) + u'.';
    const std::optional<QString> data = reading.string(*object, path, "data");
    const std::optional<qint64> total = reading.whole(*object, path, "totalBytes");
    const std::optional<QString> kind = reading.string(*object, path, "kind");
    if (reading.failed())
        return body;
    const auto decoded = QByteArray::fromBase64Encoding(
        data->toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        reading.fail(path + QStringLiteral("data"), QStringLiteral("not Base64"));
    else if (*total < decoded.decoded.size())
        reading.fail(path + QStringLiteral("totalBytes"), QStringLiteral("fewer than the bytes kept"));
    else if (!bodyKindNamed(*kind))
        reading.fail(path + QStringLiteral("kind"), QStringLiteral("not one of the known kinds"));
    else
        body = CapturedBody{decoded.decoded, *total, *bodyKindNamed(*kind)};
    return body;
}

CapturedExchange::Outcome readOutcome(CaptureReading& reading, const QJsonObject& record)
{
    const std::optional<QJsonObject> object = reading.object(record, QString(), "outcome");
    if (!object)
        return {};
    std::optional<std::size_t> found;
    int count = 0;
    for (std::size_t index = 0; index < outcomeNames.size(); ++index) {
        if (object->contains(QLatin1String(outcomeNames.at(index)))) {
            found = index;
            ++count;
        }
    }
    if (count != 1) {
        reading.fail(QStringLiteral("outcome"), QStringLiteral("Invalid number of keys found, expected one."));
        return {};
    }
    const QString path = QStringLiteral("outcome.");
    const std::optional<QJsonObject> payload = reading.object(*object, path, outcomeNames.at(*found));
    const Kind kind = Kind(*found);
    if (!payload || kind == Kind::completed || kind == Kind::tunnelled)
        return {kind, {}};
    const QString payloadPath = path + QLatin1String(outcomeNames.at(*found)) + u'.';
    return {kind, reading.string(*payload, payloadPath, "_0").value_or(QString())};
}

std::optional<ExchangeTiming> readTiming(CaptureReading& reading, const QJsonObject& record)
{
    const std::optional<QJsonObject> object = reading.object(record, QString(), "timing", false);
    if (!object)
        return std::nullopt;
    ExchangeTiming timing;
    timing.total = reading.number(*object, QStringLiteral("timing."), "total").value_or(0);
    const std::optional<QJsonValue> segments = reading.member(*object, QStringLiteral("timing."), "segments", true);
    if (!segments)
        return std::nullopt;
    if (!segments->isArray()) {
        reading.fail(QStringLiteral("timing.segments"), QStringLiteral("not a list"));
        return std::nullopt;
    }
    const QJsonArray list = segments->toArray();
    for (qsizetype index = 0; index < list.size() && !reading.failed(); ++index) {
        const QString path = QStringLiteral("timing.segments.%1").arg(index);
        if (!list.at(index).isObject()) {
            reading.fail(path, QStringLiteral("not an object"));
            break;
        }
        const QJsonObject segment = list.at(index).toObject();
        const std::optional<QString> label = reading.string(segment, path + u'.', "phase");
        const std::optional<double> start = reading.number(segment, path + u'.', "start");
        const std::optional<double> length = reading.number(segment, path + u'.', "length");
        if (reading.failed())
            break;
        const std::optional<ExchangeTiming::Phase> phase = ExchangeTiming::phaseLabelled(*label);
        if (!phase) {
            reading.fail(path + QStringLiteral(".phase"), QStringLiteral("not one of the known phases"));
            break;
        }
        timing.segments.append({*phase, *start, *length});
    }
    return timing;
}

std::optional<CapturedExchange> readExchange(CaptureReading& reading, const QJsonObject& record)
{
    CapturedExchange exchange;
    const QString top;
    if (const std::optional<QString> id = reading.string(record, top, "id")) {
        if (isUuidText(*id))
            exchange.id = QUuid::fromString(*id);
        else
            reading.fail(QStringLiteral("id"), QStringLiteral("not a UUID"));
    }
    if (const std::optional<QString> startedAt = reading.string(record, top, "startedAt")) {
        if (const std::optional<QDateTime> date = isoDateTime(*startedAt))
            exchange.startedAt = *date;
        else
            reading.fail(QStringLiteral("startedAt"), QStringLiteral("not an ISO 8601 date and time"));
    }
    exchange.method = reading.string(record, top, "method").value_or(QString());
    exchange.url = reading.string(record, top, "url").value_or(QString());
    exchange.host = reading.string(record, top, "host").value_or(QString());
    exchange.path = reading.string(record, top, "path").value_or(QString());
    exchange.scheme = reading.string(record, top, "scheme").value_or(QString());
    exchange.requestHeaders = readHeaders(reading, record, "requestHeaders");
    exchange.requestBody = readBody(reading, record, "requestBody");
    exchange.statusCode = reading.whole(record, top, "statusCode", false);
    exchange.responseHeaders = readHeaders(reading, record, "responseHeaders");
    exchange.responseBody = readBody(reading, record, "responseBody");
    exchange.duration = reading.number(record, top, "duration", false);
    exchange.outcome = readOutcome(reading, record);
    exchange.processName = reading.string(record, top, "processName", false);
    if (const std::optional<QJsonValue> replay = reading.member(record, top, "isReplay", true)) {
        if (replay->isBool())
            exchange.isReplay = replay->toBool();
        else
            reading.fail(QStringLiteral("isReplay"), QStringLiteral("not true or false"));
    }
    exchange.timing = readTiming(reading, record);
    exchange.tunnelBytesUp = reading.whole(record, top, "tunnelBytesUp", false);
    exchange.tunnelBytesDown = reading.whole(record, top, "tunnelBytesDown", false);
    if (reading.failed())
        return std::nullopt;
    return exchange;
}

} // namespace

Base::Result<QByteArray> CaptureFile::encode(const QList<CapturedExchange>& exchanges)
{
    QJsonArray array;
    for (qsizetype index = 0; index < exchanges.size(); ++index) {
        const std::optional<QJsonObject> record = exchangeJson(exchanges.at(index));
        if (!record)
            return Base::failure(QStringLiteral("Exchange %1 has a time that is not a finite number.").arg(index + 1));
        array.append(*record);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

Base::Result<QList<CapturedExchange>> CaptureFile::decode(QByteArrayView bytes)
{
    Base::Result<Opened> opened = decodeLast(bytes, std::numeric_limits<qsizetype>::max());
    if (!opened)
        return Base::failure(opened.error());
    return std::move(opened.value().exchanges);
}

Base::Result<CaptureFile::Opened> CaptureFile::decodeLast(QByteArrayView bytes, qsizetype keep)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return Base::failure(
            QStringLiteral("The file is not JSON: %1 at byte %2.").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Base::failure(QStringLiteral("The file does not hold a list of exchanges."));
    const QJsonArray array = document.array();
    const qsizetype firstKept = array.size() - std::clamp<qsizetype>(keep, 1, array.size() ? array.size() : 1);
    Opened opened{{}, array.size()};
    opened.exchanges.reserve(array.size() - firstKept);
    for (qsizetype index = 0; index < array.size(); ++index) {
        if (!array.at(index).isObject())
            return Base::failure(QStringLiteral("Exchange %1 is not an object.").arg(index + 1));
        CaptureReading reading;
        std::optional<CapturedExchange> exchange = readExchange(reading, array.at(index).toObject());
        if (!exchange)
            return Base::failure(QStringLiteral("Exchange %1 cannot be read at %2").arg(index + 1).arg(reading.problem()));
        if (index >= firstKept)
            opened.exchanges.append(std::move(*exchange));
    }
    return opened;
}

} // namespace Features::NetworkInspector
