#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Rows/Typed/DevToolDateTexts.h"
#include "Features/Palette/Rows/Typed/DevToolRows.h"

#include <gtest/gtest.h>

#include <limits>

using Shell::Action;
using Features::Palette::DevTool;
using Features::Palette::DevToolDateTexts;
using Features::Palette::DevToolRows;

namespace {

class DevToolRowsTest : public ::testing::Test {
protected:
    QList<Action> rows(const DevTool& tool, int top = 100000)
    {
        const DevToolRows::Context context{
            .now = now,
            .locale = QLocale(QLocale::English, QLocale::UnitedStates),
            .timeZone = QTimeZone::utc(),
            .copiedText = [this] { return copiedText; },
            .newUuid = [] { return QStringLiteral("0f2b6b1e-3c4d-4e5f-8a9b-0c1d2e3f4a5b"); },
            .copy = [this](const QString& text) { copies.append(text); },
        };
        return DevToolRows::rows(tool, top, context);
    }
    QString local(const QDateTime& date) const
    {
        return DevToolDateTexts::local(date, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    }
    static QStringList ids(const QList<Action>& made)
    {
        QStringList list;
        for (const Action& row : made)
            list.append(row.id());
        return list;
    }

    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(17, 26, 31), QTimeZone::utc());
    std::optional<QString> copiedText;
    QStringList copies;
};

DevTool::JWT token(const QString& header, const QString& payload)
{
    return DevTool::JWT{header, payload, std::nullopt, std::nullopt, std::nullopt};
}

} // namespace

TEST_F(DevToolRowsTest, ShowsATokensFactsAndNeverVouchesForItsSignature)
{
    DevTool::JWT plain = token(QStringLiteral("{\"typ\": \"JWT\"}"), QStringLiteral("{\"sub\":\"1\",  \"n\": [1, 2]}"));
    const QList<Action> made = rows(DevTool::Token{plain});
    ASSERT_EQ(ids(made), (QStringList{QStringLiteral("dev.jwt.payload"), QStringLiteral("dev.jwt.header")}));
    EXPECT_EQ(made[0].title(), QStringLiteral("JWT payload  {\"sub\":\"1\",\"n\":[1,2]}"));
    EXPECT_EQ(made[0].subtitle(), QStringLiteral("no alg \u00b7 signature not checked   Return copies it"));
    EXPECT_EQ(made[1].title(), QStringLiteral("JWT header  {\"typ\":\"JWT\"}"));
    EXPECT_EQ(made[1].subtitle(), QStringLiteral("Return copies the header"));
    EXPECT_EQ(made[0].symbol(), QStringLiteral("key.horizontal"));
    made[0].run()();
    made[0].alternate()->run();
    EXPECT_EQ(made[0].alternate()->title, QStringLiteral("Copy header"));
    EXPECT_EQ(copies, (QStringList{QStringLiteral("{\n  \"sub\": \"1\",\n  \"n\": [\n    1,\n    2\n  ]\n}"),
                          QStringLiteral("{\n  \"typ\": \"JWT\"\n}")}));

    struct Case {
        qint64 expiryFromNow;
        const char* word;
    };
    for (const Case c : {Case{-1, "expired "}, Case{1, "expires "}}) {
        DevTool::JWT timed = plain;
        timed.algorithm = QStringLiteral("HS256");
        timed.issuedAt = now.addSecs(-3600);
        timed.expiresAt = now.addSecs(c.expiryFromNow);
        EXPECT_EQ(rows(DevTool::Token{timed})[0].subtitle(),
            QStringLiteral("HS256 \u00b7 issued ") + local(*timed.issuedAt) + QStringLiteral(" \u00b7 ") + QLatin1String(c.word)
                + local(*timed.expiresAt) + QStringLiteral(" \u00b7 signature not checked   Return copies it"));
    }
}

TEST_F(DevToolRowsTest, ShowsAPayloadThatIsNoJsonAsItStands)
{
    const QString payload = QStringLiteral("not json ") + QString(100, u'x');
    copies.clear();
    const QList<Action> made = rows(DevTool::Token{token(QStringLiteral("{}"), payload)});
    EXPECT_EQ(made[0].title(), QStringLiteral("JWT payload  ") + payload.left(80));
    made[0].run()();
    EXPECT_EQ(copies, QStringList{payload});
}

TEST_F(DevToolRowsTest, ReadsUnixTimesAndDatesBothWays)
{
    const QDateTime instant = QDateTime(QDate(2026, 12, 15), QTime(17, 26, 31), QTimeZone::utc());
    const QList<Action> seconds = rows(DevTool::Timestamp{instant, false});
    const QList<Action> milliseconds = rows(DevTool::Timestamp{instant, true});
    ASSERT_EQ(seconds.size(), 1);
    EXPECT_EQ(seconds[0].id(), QStringLiteral("dev.timestamp"));
    EXPECT_EQ(seconds[0].title(), local(instant));
    EXPECT_TRUE(seconds[0].title().startsWith(QStringLiteral("Dec 15, 2026, 5:26:31"))) << seconds[0].title().toStdString();
    EXPECT_TRUE(seconds[0].title().endsWith(QStringLiteral("PM"))) << seconds[0].title().toStdString();
    EXPECT_EQ(seconds[0].title(), milliseconds[0].title());
    EXPECT_EQ(seconds[0].subtitle(),
        QStringLiteral("Seconds since 1970 \u00b7 2026-12-15T17:26:31Z UTC \u00b7 yesterday   Return copies the ISO date"));
    EXPECT_EQ(milliseconds[0].subtitle(),
        QStringLiteral("Milliseconds since 1970 \u00b7 2026-12-15T17:26:31Z UTC \u00b7 yesterday   Return copies the ISO date"));
    seconds[0].run()();
    seconds[0].alternate()->run();
    EXPECT_EQ(copies, (QStringList{QStringLiteral("2026-12-15T17:26:31Z"), seconds[0].title()}));

    const QList<Action> before1970 = rows(DevTool::Date{QDateTime(QDate(1969, 12, 31), QTime(0, 0), QTimeZone::utc())});
    EXPECT_EQ(before1970[0].title(), QStringLiteral("= -86400"));
    before1970[0].alternate()->run();
    EXPECT_EQ(copies.last(), QStringLiteral("-86400000"));
    // Toward zero, not down: half a second before 1970 is second 0.
    EXPECT_EQ(DevToolDateTexts::wholeSeconds(QDateTime::fromMSecsSinceEpoch(-500, QTimeZone::utc())), 0);
}

TEST_F(DevToolRowsTest, TellsTimesRelativeToNow)
{
    struct Case {
        qint64 seconds;
        const char* text;
    };
    const Case cases[] = {{0, "now"}, {-30, "30 seconds ago"}, {120, "in 2 minutes"}, {-3 * 3600, "3 hours ago"},
        {86400, "tomorrow"}, {-86400 * 2, "2 days ago"}, {-7 * 86400, "last week"}, {400 * 86400, "next year"}};
    for (const Case c : cases)
        EXPECT_EQ(DevToolDateTexts::relative(now.addSecs(c.seconds), now), QLatin1String(c.text)) << c.text;
}

TEST_F(DevToolRowsTest, DigestsTheTypedOrTheCopiedText)
{
    const QString longText = QString(45, u'a');
    const QList<Action> typed = rows(DevTool::Digest{DevTool::HashKind::md5, longText});
    EXPECT_EQ(typed[0].title(), DevTool::digest(DevTool::HashKind::md5, longText));
    EXPECT_EQ(typed[0].subtitle(), QStringLiteral("MD5 of \u201c") + QString(40, u'a') + QStringLiteral("\u201d   Return copies it"));

    copiedText = QStringLiteral("h\u00e9llo");
    const QList<Action> copied = rows(DevTool::Digest{DevTool::HashKind::sha256, std::nullopt});
    EXPECT_EQ(copied[0].subtitle(), QStringLiteral("SHA-256 of the copied text, 5 characters   Return copies it"));

    copiedText.reset();
    const QList<Action> nothing = rows(DevTool::Digest{DevTool::HashKind::sha1, std::nullopt});
    ASSERT_EQ(nothing.size(), 1);
    EXPECT_EQ(nothing[0].title(), QStringLiteral("SHA-1 of the copied text"));
    EXPECT_EQ(nothing[0].requirement(), QStringLiteral("Nothing is copied"));
    EXPECT_FALSE(nothing[0].subtitle());
    EXPECT_FALSE(nothing[0].run());
}

TEST_F(DevToolRowsTest, WritesAColourInFourNotationsClampedToRange)
{
    const QList<Action> made = rows(DevTool::Colour{1.5, std::numeric_limits<double>::quiet_NaN(), -0.5}, 0);
    ASSERT_EQ(ids(made), (QStringList{QStringLiteral("dev.colour.hex"), QStringLiteral("dev.colour.rgb"),
                             QStringLiteral("dev.colour.hsl"), QStringLiteral("dev.colour.swiftUI")}));
    const QStringList titles{QStringLiteral("#FF0000"), QStringLiteral("rgb(255, 0, 0)"), QStringLiteral("hsl(0, 100%, 50%)"),
        QStringLiteral("Color(red: 1.000, green: 0.000, blue: 0.000)")};
    const QStringList names{QStringLiteral("Hex"), QStringLiteral("RGB"), QStringLiteral("HSL"), QStringLiteral("SwiftUI")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made[i].title(), titles[i]);
        EXPECT_EQ(made[i].subtitle(), names[i] + QStringLiteral("   Return copies it"));
        EXPECT_EQ(made[i].scoreOffset(), -i);
        EXPECT_FALSE(made[i].remembers());
        EXPECT_EQ(made[i].group(), QStringLiteral("Developer"));
        EXPECT_TRUE(made[i].keywords().isEmpty());
    }
}

TEST_F(DevToolRowsTest, DescribesNowOnceAndMakesAUuid)
{
    const QList<Action> made = rows(DevTool::Now{});
    ASSERT_EQ(ids(made), (QStringList{QStringLiteral("dev.now"), QStringLiteral("dev.now.iso")}));
    EXPECT_EQ(made[0].title(), QStringLiteral("Now: ") + QString::number(now.toSecsSinceEpoch()));
    EXPECT_EQ(made[1].title(), QStringLiteral("2026-12-16T17:26:31Z"));
    EXPECT_EQ(made[1].scoreOffset(), 99999);
    made[0].alternate()->run();
    EXPECT_EQ(copies, QStringList{QString::number(now.toMSecsSinceEpoch())});

    const QList<Action> uuid = rows(DevTool::Uuid{});
    EXPECT_EQ(uuid[0].title(), QStringLiteral("0f2b6b1e-3c4d-4e5f-8a9b-0c1d2e3f4a5b"));
    uuid[0].alternate()->run();
    EXPECT_EQ(copies.last(), QStringLiteral("0F2B6B1E-3C4D-4E5F-8A9B-0C1D2E3F4A5B"));
}
