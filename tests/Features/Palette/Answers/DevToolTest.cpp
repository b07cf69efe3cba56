#include "Features/Palette/Answers/DevTool.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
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
    // Without libcrypto, Qt's digests give the same.
    for (const auto kind : {DevTool::HashKind::sha256, DevTool::HashKind::sha1, DevTool::HashKind::md5})
        EXPECT_EQ(DevTool::digestOfUtf8WithQt(kind, "abc"), DevTool::digestOfUtf8(kind, "abc")) << DevTool::rawValue(kind).toStdString();
}

TEST(DevTool, DigestsKnownTextsAsQtDoes)
{
    struct Case {
        QString text;
        const char* sha256;
        const char* sha1;
        const char* md5;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {QString::fromUtf8("Zo\u00eb na\u00efve caf\u00e9 \U0001F1E9\U0001F1EA \u65e5\u672c"),
         "22b30c5e9a82c3b680af732d523db325832ab7a3fa8456a30b9d9f372aafabc7",
         "b214d1eae22c00e4b9810b7b9f0709e3dd101988", "15460d45dac330c62e94375720d67a8b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DevTool::digest(DevTool::HashKind::sha256, c.text), QLatin1String(c.sha256));
        EXPECT_EQ(DevTool::digest(DevTool::HashKind::sha1, c.text), QLatin1String(c.sha1));
        EXPECT_EQ(DevTool::digest(DevTool::HashKind::md5, c.text), QLatin1String(c.md5));
    }
    // Longer than any one block, across the sizes the digests pad around.
    QByteArray bytes;
    for (int length = 0; length < 300; ++length) {
        bytes.append(char(0x20 + (length * 37) % 0x5f));
        for (const auto& [kind, algorithm] : {std::pair(DevTool::HashKind::sha256, QCryptographicHash::Sha256),
                                             std::pair(DevTool::HashKind::sha1, QCryptographicHash::Sha1),
                                             std::pair(DevTool::HashKind::md5, QCryptographicHash::Md5)})
            ASSERT_EQ(DevTool::digestOfUtf8(kind, bytes),
                      QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex()))
                << length;
    }
}

TEST(DevTool, ReadsColours)
{
    expectColour("#FFF", 1, 1, 1);
    expectColour("#fff", 1, 1, 1);
    expectColour("#ffffff", 1, 1, 1);
    expectColour("#1a2B3c", 0x1a / 255.0, 0x2b / 255.0, 0x3c / 255.0);
    expectColour("#000", 0, 0, 0);
    expectColour("#09f", 0, 0x99 / 255.0, 1);
    expectColour("rgb(255,0,0)", 1, 0, 0);
    expectColour("RGB( 255 , 0 , 0 )", 1, 0, 0);
    expectColour("rgb(1,,2,3)", 1 / 255.0, 2 / 255.0, 3 / 255.0);
    expectColour("rgb(100%, 0%, 0%)", 100 / 255.0, 0, 0);
    expectColour("rgb(127.5, 0, 0)", 0.5, 0, 0);
    expectColour("hsl(120, 100%, 50%)", 0, 1, 0);
    expectColour("hsl(0, 100%, 50%)", 1, 0, 0);
    expectColour("hsl(360, 100%, 50%)", 1, 0, 0);
    expectColour("hsl(210, 50%, 25%)", 0.125, 0.25, 0.375);
    expectColour("hsl(90, 100%, 50%)", 0.5, 1, 0);
    expectColour("hsl(270, 100%, 50%)", 0.5, 0, 1);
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

// Long texts are counted in a prefix first; the answer is the whole text's.
TEST(DevTool, CountsCharactersOfLongTextsAsTheWholeText)
{
    const auto repeated = [](const QString& piece, int count) { return piece.repeated(count); };
    const QString accent = QStringLiteral("e\u0301\u0301");        // one character, three units
    const QString flag = QString::fromUtf8("\U0001F1E9\U0001F1EA"); // two regional indicators, four units
    const QString crlf = QStringLiteral("\r\n");                    // one character, two units
    struct Case {
        const char* name;
        QString text; // after "md5 ", four characters
        bool read;
    };
    const Case cases[] = {
        {"line breaks within, all in the prefix", repeated(crlf, 19994) + u'a', true},
        {"line breaks one over", repeated(crlf, 19995) + u'a', false},
        {"line breaks past the prefix", repeated(crlf, 20000) + u'a', false},
        {"letters past the prefix", QString(40000, u'a'), false},
        {"accented letters one over", QString(19996, QChar(0x00e9)), false},
        {"a mark on the last character", QString(19994, u'a') + QStringLiteral("e\u0301"), true},
        {"a mark one over", QString(19995, u'a') + QStringLiteral("e\u0301"), false},
        {"marks past the prefix, within", repeated(accent, 19995), true},
        {"marks past the prefix, one over", repeated(accent, 19996), false},
        {"a long cluster across the cut, within",
         repeated(crlf, 19994) + u'e' + QString(20, QChar(0x0301)), true},
        {"a long cluster across the cut, one over",
         repeated(crlf, 19994) + u'e' + QString(20, QChar(0x0301)) + u'a', false},
        {"flags then letters, within", repeated(flag, 9998) + QString(9997, u'a'), true},
        {"flags then letters, one over", repeated(flag, 9998) + QString(9998, u'a'), false},
        {"a lone indicator at the cut", QString(39995, u'a') + repeated(flag, 3), false},
        {"a flag split by the cut, within", repeated(crlf, 9997) + repeated(flag, 5001) + QString(4997, u'a'), true},
        {"a flag split by the cut, one over", repeated(crlf, 9997) + repeated(flag, 5001) + QString(4998, u'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(devToolReading(QStringLiteral("md5 ") + c.text).has_value(), c.read);
    }
}
