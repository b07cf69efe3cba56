#include "Features/NetworkInspector/Traffic/CaptureFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using namespace Features::NetworkInspector;

namespace {

using Phase = ExchangeTiming::Phase;

CapturedExchange fullExchange()
{
    CapturedExchange exchange;
    exchange.id = QUuid::fromString(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    exchange.startedAt = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    exchange.method = QStringLiteral("POST");
    exchange.url = QStringLiteral("http://origin.test:8080/a?b=1");
    exchange.host = QStringLiteral("origin.test");
    exchange.path = QStringLiteral("/a?b=1");
    exchange.scheme = QStringLiteral("http");
    exchange.requestHeaders = {{QStringLiteral("Host"), QStringLiteral("origin.test:8080")}};
    exchange.requestBody = CapturedBody{"a=1&b=\xff", 900, BodyKind::form};
    exchange.statusCode = 201;
    exchange.responseHeaders = {{QStringLiteral("Set-Cookie"), QStringLiteral("a=1\nb=2")}};
    exchange.responseBody = CapturedBody{"{\"ok\":true}", 11, BodyKind::json};
    exchange.duration = 0.125;
    exchange.outcome = CapturedExchange::Outcome::blocked(QStringLiteral("ads.origin.test for Browser"));
    exchange.processName = QStringLiteral("curl");
    exchange.timing = ExchangeTiming{{{Phase::resolve, 0, 0.001}, {Phase::wait, 0.001, 0.1}}, 0.125};
    exchange.tunnelBytesUp = qint64(1) << 60;
    exchange.tunnelBytesDown = 0;
    return exchange;
}

QJsonObject fullRecord()
{
    return QJsonDocument::fromJson(*CaptureFile::encode({fullExchange()})).array().first().toObject();
}

QString decodeFailure(const QJsonObject& record)
{
    return CaptureFile::decode(QJsonDocument(QJsonArray{record}).toJson()).error();
}

} // namespace

TEST(CaptureFile, WritesEveryMemberAndReadsBackTheSameRecord)
{
    CapturedExchange exchange = fullExchange();
    exchange.startedAt = exchange.startedAt.addMSecs(250);
    CapturedExchange bare;
    bare.startedAt = exchange.startedAt;
    const Base::Result<QByteArray> file = CaptureFile::encode({exchange, bare});
    ASSERT_TRUE(file.ok());
    const QJsonObject record = QJsonDocument::fromJson(*file).array().first().toObject();
    EXPECT_EQ(record.value("id").toString(), "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    EXPECT_EQ(record.value("startedAt").toString(), "2023-11-14T22:13:20Z");
    EXPECT_EQ(record.value("outcome").toObject(),
              (QJsonObject{{"blocked", QJsonObject{{"_0", "ads.origin.test for Browser"}}}}));
    EXPECT_EQ(record.value("requestBody").toObject().value("data").toString(), "YT0xJmI9/w==");
    EXPECT_EQ(record.value("timing").toObject().value("segments").toArray().at(1).toObject().value("phase"),
              "Waiting (time to first byte)");
    EXPECT_TRUE(file->contains("\"url\": \"http://origin.test:8080/a?b=1\"")) << "slashes stay as written";

    const Base::Result<QList<CapturedExchange>> read = CaptureFile::decode(*file);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->at(0), fullExchange()) << "equal but for the fraction of a second";
    EXPECT_EQ(read->at(1).outcome, CapturedExchange::Outcome::completed());
    EXPECT_EQ(read->at(1).statusCode, std::nullopt);
}

TEST(CaptureFile, OptionalMembersMayBeAbsentOrNull)
{
    QJsonObject record = fullRecord();
    for (const char* key : {"statusCode", "duration", "processName", "timing", "tunnelBytesUp"})
        record.remove(QLatin1String(key));
    record.insert("tunnelBytesDown", QJsonValue::Null);
    record.insert("somethingNew", 1);
    const auto read = CaptureFile::decode(QJsonDocument(QJsonArray{record}).toJson());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const CapturedExchange& exchange = read->first();
    EXPECT_EQ(exchange.statusCode, std::nullopt);
    EXPECT_EQ(exchange.duration, std::nullopt);
    EXPECT_EQ(exchange.processName, std::nullopt);
    EXPECT_EQ(exchange.timing, std::nullopt);
    EXPECT_EQ(exchange.tunnelBytesUp, std::nullopt);
    EXPECT_EQ(exchange.tunnelBytesDown, std::nullopt);
}

TEST(CaptureFile, ReadsAnIdWrittenInLowerCase)
{
    QJsonObject record = fullRecord();
    record.insert("id", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    const auto read = CaptureFile::decode(QJsonDocument(QJsonArray{record}).toJson());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read->first().id, fullExchange().id);
}

TEST(CaptureFile, OutcomeObjects)
{
    using Outcome = CapturedExchange::Outcome;
    const QString invalid = "Exchange 1 cannot be read at outcome: Invalid number of keys found, expected one.";
    const struct {
        QJsonObject outcome;
        std::optional<Outcome> read;
        QString failure;
    } cases[] = {
        {{{"completed", QJsonObject{}}}, Outcome::completed(), {}},
        {{{"tunnelled", QJsonObject{{"_0", "ignored"}}}}, Outcome::tunnelled(), {}},
        {{{"failed", QJsonObject{{"_0", "No route"}}}}, Outcome::failed("No route"), {}},
        {{{"completed", QJsonObject{}}, {"unknown", 1}}, Outcome::completed(), {}},
        {{{"failed", QJsonObject{{"_0", "x"}}}, {"completed", QJsonObject{}}}, std::nullopt, invalid},
        {{{"unknown", QJsonObject{}}}, std::nullopt, invalid},
        {{}, std::nullopt, invalid},
        {{{"completed", true}}, std::nullopt, "Exchange 1 cannot be read at outcome.completed: not an object."},
        {{{"blocked", QJsonObject{}}}, std::nullopt, "Exchange 1 cannot be read at outcome.blocked._0: missing."},
        {{{"failed", QJsonObject{{"_0", 3}}}}, std::nullopt,
         "Exchange 1 cannot be read at outcome.failed._0: not a string."},
    };
    for (const auto& tried : cases) {
        QJsonObject record = fullRecord();
        record.insert("outcome", tried.outcome);
        const auto read = CaptureFile::decode(QJsonDocument(QJsonArray{record}).toJson());
        EXPECT_EQ(read.error(), tried.failure);
        if (tried.read && read.ok()) {
            EXPECT_EQ(read->first().outcome, *tried.read);
        }
    }
}

TEST(CaptureFile, AnyUnreadableMemberFailsTheWholeFileNamingItsPath)
{
    const auto replaced = [](const char* key, const QJsonValue& value) {
        QJsonObject record = fullRecord();
        if (value.isUndefined())
            record.remove(QLatin1String(key));
        else
            record.insert(QLatin1String(key), value);
        return record;
    };
    const auto body = [](const QJsonValue& data, const QJsonValue& total, const QJsonValue& kind) {
        return QJsonObject{{"data", data}, {"totalBytes", total}, {"kind", kind}};
    };
    const auto timing = [](const QJsonValue& phase) {
        return QJsonObject{{"segments", QJsonArray{QJsonObject{{"phase", phase}, {"start", 0}, {"length", 1}}}},
                           {"total", 1}};
    };
    const struct {
        QJsonObject record;
        const char* failure;
    } cases[] = {
        {replaced("isReplay", QJsonValue::Undefined), "at isReplay: missing."},
        {replaced("isReplay", QJsonValue::Null), "at isReplay: missing."},
        {replaced("isReplay", 1), "at isReplay: not true or false."},
        {replaced("method", 5), "at method: not a string."},
        {replaced("id", "0f1e2d3c4b5a69788796a5b4c3d2e1f0"), "at id: not a UUID."},
        {replaced("id", "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1}"), "at id: not a UUID."},
        {replaced("id", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1fg"), "at id: not a UUID."},
        {replaced("startedAt", "yesterday"), "at startedAt: not an ISO 8601 date and time."},
        {replaced("startedAt", "2023-11-14T22:13:20"), "at startedAt: not an ISO 8601 date and time."},
        {replaced("statusCode", 200.5), "at statusCode: not a whole number within 64 bits."},
        {replaced("statusCode", 1e30), "at statusCode: not a whole number within 64 bits."},
        {replaced("requestHeaders", QJsonObject{{"Host", 1}}), "at requestHeaders.Host: not a string."},
        {replaced("responseBody", body("!!", 2, "text")), "at responseBody.data: not Base64."},
        {replaced("responseBody", body("YWJj", 2, "text")), "at responseBody.totalBytes: fewer than the bytes kept."},
        {replaced("responseBody", body("YWJj", 3, "JSON")), "at responseBody.kind: not one of the known kinds."},
        {replaced("responseBody", body("YWJj", QJsonValue::Undefined, "text")), "at responseBody.totalBytes: missing."},
        {replaced("timing", timing("wait")), "at timing.segments.0.phase: not one of the known phases."},
        {replaced("timing", QJsonObject{{"total", 1}}), "at timing.segments: missing."},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(decodeFailure(tried.record), QStringLiteral("Exchange 1 cannot be read ") + tried.failure);
    EXPECT_EQ(CaptureFile::decode("{}").error(), "The file does not hold a list of exchanges.");
    EXPECT_EQ(CaptureFile::decode("[1]").error(), "Exchange 1 is not an object.");
    EXPECT_TRUE(CaptureFile::decode("[").error().startsWith("The file is not JSON"));
    EXPECT_TRUE(CaptureFile::decode("[]").ok());
}

TEST(CaptureFile, ReadsDatesWithAnOffsetOrFractionAndFailsToWriteNumbersJsonCannotHold)
{
    const QJsonObject record = fullRecord();
    for (const char* date : {"2023-11-14T23:13:20+01:00", "2023-11-14T22:13:20.000Z"}) {
        QJsonObject dated = record;
        dated.insert("startedAt", date);
        const auto read = CaptureFile::decode(QJsonDocument(QJsonArray{dated}).toJson());
        ASSERT_TRUE(read.ok()) << date;
        EXPECT_EQ(read->first().startedAt, fullExchange().startedAt) << date;
    }
    CapturedExchange endless = fullExchange();
    endless.duration = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CaptureFile::encode({fullExchange(), endless}).error(),
              "Exchange 2 has a time that is not a finite number.");
    endless.duration = 1;
    endless.timing->segments.first().length = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(CaptureFile::encode({endless}).ok());
}
