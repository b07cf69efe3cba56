#include "Features/Palette/Answers/DevTool.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using Features::Palette::DevTool;

namespace {

std::optional<DevTool> devToolReading(const QString& text)
{
    return DevTool::parse(text, QTimeZone("Europe/Berlin"));
}

std::optional<DevTool::Colour> colourOf(const char* text)
{
    const auto reading = devToolReading(QString::fromUtf8(text));
    if (!reading || !reading->as<DevTool::Colour>())
        return std::nullopt;
    return *reading->as<DevTool::Colour>();
}

void expectColour(const char* text, double red, double green, double blue)
{
    SCOPED_TRACE(text);
    const auto colour = colourOf(text);
    ASSERT_TRUE(colour.has_value());
    EXPECT_NEAR(colour->red, red, 1e-9);
    EXPECT_NEAR(colour->green, green, 1e-9);
    EXPECT_NEAR(colour->blue, blue, 1e-9);
}

QDateTime utcFromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

} // namespace

TEST(DevTool, RecognisesKeywordsInAnyCase)
{
    for (const char* word : {"uuid", "GUID", "new uuid"})
        EXPECT_TRUE(devToolReading(QString::fromUtf8(word))->as<DevTool::Uuid>()) << word;
    for (const char* word : {"now", "Timestamp", "unix", "EPOCH", "Unix Time"})
        EXPECT_TRUE(devToolReading(QString::fromUtf8(word))->as<DevTool::Now>()) << word;
    EXPECT_FALSE(devToolReading(QStringLiteral("uuid4")).has_value());
    EXPECT_FALSE(devToolReading(QStringLiteral("hello")).has_value());
    EXPECT_FALSE(devToolReading(QStringLiteral(" \n ")).has_value());
}

TEST(DevTool, ReadsDigestRequests)
{
    using Kind = DevTool::HashKind;
    const struct {
        const char* text;
        std::optional<DevTool::Digest> digest;
    } cases[] = {
        {"SHA-256", DevTool::Digest{Kind::sha256, std::nullopt}},
        {"Sha-1 hello", DevTool::Digest{Kind::sha1, QStringLiteral("hello")}},
        {"MD-5 x", DevTool::Digest{Kind::md5, QStringLiteral("x")}},
        {"md5 a  b", DevTool::Digest{Kind::md5, QStringLiteral("a  b")}},
        {"md5  word", DevTool::Digest{Kind::md5, QStringLiteral(" word")}},
        {"sha 256 text", std::nullopt},
        {"sha512 text", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = devToolReading(QString::fromUtf8(c.text));
        const auto* digest = reading ? reading->as<DevTool::Digest>() : nullptr;
        ASSERT_EQ(digest != nullptr, c.digest.has_value());
        if (digest) {
            EXPECT_EQ(*digest, *c.digest);
        }
    }
}

TEST(DevTool, DigestsTheEmptyTextToTheStandardValues)
{
    EXPECT_EQ(DevTool::digest(DevTool::HashKind::sha256, QString()),
        QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(DevTool::digest(DevTool::HashKind::sha1, QString()), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(DevTool::digest(DevTool::HashKind::md5, QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(DevTool, ReadsColours)
{
    expectColour("#FFF", 1, 1, 1);
    expectColour("#fff", 1, 1, 1);
    expectColour("#ffffff", 1, 1, 1);
    expectColour("#1a2B3c", 0x1a / 255.0, 0x2b / 255.0, 0x3c / 255.0);
    expectColour("rgb(255,0,0)", 1, 0, 0);
    expectColour("RGB( 255 , 0 , 0 )", 1, 0, 0);
    expectColour("rgb(1,,2,3)", 1 / 255.0, 2 / 255.0, 3 / 255.0);
    expectColour("rgb(100%, 0%, 0%)", 100 / 255.0, 0, 0);
    expectColour("rgb(127.5, 0, 0)", 0.5, 0, 0);
    expectColour("hsl(120, 100%, 50%)", 0, 1, 0);
    expectColour("hsl(0, 100%, 50%)", 1, 0, 0);
    expectColour("hsl(360, 100%, 50%)", 1, 0, 0);
    expectColour("hsl(210, 50%, 25%)", 0.125, 0.25, 0.375);
    for (const char* refused : {"#ffff", "#fffffff", "#ggg", "rgb(256,0,0)", "rgba(1,2,3,0.5)", "rgb (1,2,3)",
             "hsl(361, 100%, 50%)", "rgb(1,2)", "rgb(nan,0,0)", "rgb(1e999,0,0)", "rgb(\u0661,0,0)"})
        EXPECT_FALSE(colourOf(refused).has_value()) << refused;
}

TEST(DevTool, ReadsUnixTimesWithinTheCentury)
{
    const qint64 earliest = 978307200;
    const qint64 latest = 4102444800;
    const auto seconds = devToolReading(QStringLiteral("1804257015"));
    ASSERT_TRUE(seconds && seconds->as<DevTool::Timestamp>());
    EXPECT_EQ(*seconds->as<DevTool::Timestamp>(), (DevTool::Timestamp{utcFromSeconds(1804257015), false}));
    const auto milliseconds = devToolReading(QStringLiteral("1804257015123"));
    ASSERT_TRUE(milliseconds && milliseconds->as<DevTool::Timestamp>());
    EXPECT_EQ(milliseconds->as<DevTool::Timestamp>()->date.toMSecsSinceEpoch(), 1804257015123);
    EXPECT_TRUE(milliseconds->as<DevTool::Timestamp>()->milliseconds);

    EXPECT_TRUE(DevTool::timestamp(QStringLiteral("0") + QString::number(earliest)).has_value());
    EXPECT_FALSE(DevTool::timestamp(QStringLiteral("0") + QString::number(earliest - 1)).has_value());
    EXPECT_FALSE(DevTool::timestamp(QString::number(latest)).has_value());
    EXPECT_TRUE(DevTool::timestamp(QString::number(latest - 1)).has_value());
    EXPECT_TRUE(DevTool::timestamp(QString::number(latest * 1000 - 1)).has_value());
    EXPECT_FALSE(DevTool::timestamp(QString::number(latest * 1000)).has_value());
    for (const char* other : {"180425701", "18042570151", "180425701512", "18042570\u0661"})
        EXPECT_FALSE(DevTool::timestamp(QString::fromUtf8(other)).has_value()) << other;
}

TEST(DevTool, ReadsDatesInTheAcceptedForms)
{
    const QTimeZone berlin("Europe/Berlin");
    const struct {
        const char* text;
        std::optional<QDateTime> date;
    } cases[] = {
        {"2027-03-05", QDateTime(QDate(2027, 3, 5), QTime(0, 0), berlin)},
        {"2027-03-05 09:30", QDateTime(QDate(2027, 3, 5), QTime(9, 30), berlin)},
        {"2027-03-05 09:30:15", QDateTime(QDate(2027, 3, 5), QTime(9, 30, 15), berlin)},
        {"2027-03-05T09:30", QDateTime(QDate(2027, 3, 5), QTime(9, 30), berlin)},
        {"2027-03-05T09:30:15", QDateTime(QDate(2027, 3, 5), QTime(9, 30, 15), berlin)},
        {"2027-03-05T09:30:15Z", utcFromSeconds(1804239015)},
        {"2027-03-05T09:30:15+02:00", utcFromSeconds(1804239015 - 7200)},
        {"2027-03-05T09:30:15.250-01:30", QDateTime::fromMSecsSinceEpoch((1804239015 + 5400) * 1000LL + 250, QTimeZone::utc())},
        {"1999-12-31T23:00:00Z", utcFromSeconds(946681200)},
        {"1999-12-31", std::nullopt},
        {"2100-01-01 00:59", QDateTime(QDate(2099, 12, 31), QTime(23, 59), QTimeZone::utc())},
        {"2100-01-01 01:00", std::nullopt}, // 2100-01-01 00:00 UTC
        {"2000-12-31 23:59", std::nullopt},
        {"2027-02-30", std::nullopt},
        {"2027-03-05 24:00", std::nullopt},
        {"2027-03-05T09:30:15+0200", std::nullopt},
        {"2027-3-5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = DevTool::date(QString::fromUtf8(c.text), berlin);
        ASSERT_EQ(date.has_value(), c.date.has_value());
        if (date) {
            EXPECT_EQ(*date, *c.date);
        }
    }
    const auto reading = devToolReading(QStringLiteral("2027-03-05"));
    ASSERT_TRUE(reading && reading->as<DevTool::Date>());
}

TEST(DevTool, ReadsTextOfUpTo19999Characters)
{
    const QString longest = QStringLiteral("md5 ") + QString(19999 - 4, u'a');
    EXPECT_TRUE(devToolReading(longest).has_value());
    EXPECT_FALSE(devToolReading(longest + u'a').has_value());
    // A letter with a combining accent is one character.
    const QString accented = QStringLiteral("md5 ") + QString(19999 - 4, u'a').replace(u'a', QStringLiteral("e\u0301"));
    EXPECT_TRUE(devToolReading(accented).has_value());
}
