#include "Features/KeepAwake/KeepAwakeCardModel.h"

#include <gtest/gtest.h>

using Features::KeepAwake::KeepAwakeCardModel;

namespace {

const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));

// A model whose clock stands at that local time in Berlin.
KeepAwakeCardModel at(QDate date, QTime time)
{
    const QDateTime now(date, time, berlin);
    return KeepAwakeCardModel([now] { return now.toUTC(); }, berlin, QLocale(QLocale::English, QLocale::UnitedKingdom));
}

QString local(const QDateTime& instant)
{
    return instant.toTimeZone(berlin).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}

const QDate ordinary(2026, 6, 10);

} // namespace

TEST(KeepAwakeCardModel, TheNextWholeHourAndTheChosenEndWithTheirNotes)
{
    ASSERT_TRUE(berlin.isValid());
    EXPECT_EQ(at(ordinary, QTime(13, 20, 5)).nextHour().toTimeZone(berlin).time(), QTime(14, 0));
    const QDateTime midnight = at(ordinary, QTime(23, 59, 30)).nextHour().toTimeZone(berlin);
    EXPECT_EQ(midnight.date(), ordinary.addDays(1));
    EXPECT_EQ(midnight.time(), QTime(0, 0));

    // Opening the chooser at 13:59:30: 14:00 is under a minute away.
    const KeepAwakeCardModel late = at(ordinary, QTime(13, 59, 30));
    const QTime chosen = late.localTime(late.nextHour());
    EXPECT_EQ(chosen, QTime(14, 0));
    EXPECT_FALSE(late.chosenEnd(chosen));
    EXPECT_EQ(late.untilNote(chosen), QStringLiteral("Under a minute away"));
    EXPECT_FALSE(late.startSeconds(chosen));

    struct Case {
        QTime now;
        QTime chosen;
        const char* note;
        double seconds;
    } cases[] = {
        {QTime(14, 30, 20), QTime(14, 30), "Tomorrow, 23h 59m", 86380},
        {QTime(21, 58, 30), QTime(22, 0), "1m 30s", 90},
        {QTime(23, 50), QTime(0, 10), "Tomorrow, 20m", 1200},
        {QTime(9, 0), QTime(9, 45), "45m", 2700},
        {QTime(9, 0), QTime(9, 0, 59), "Tomorrow, 24h", 86400},
    };
    for (const Case& c : cases) {
        const KeepAwakeCardModel model = at(ordinary, c.now);
        EXPECT_EQ(model.untilNote(c.chosen), QString::fromUtf8(c.note)) << c.now.toString().toStdString();
        ASSERT_TRUE(model.startSeconds(c.chosen));
        EXPECT_DOUBLE_EQ(*model.startSeconds(c.chosen), c.seconds);
    }
}

TEST(KeepAwakeCardModel, ADaylightSavingGapTakesTheNextExistingTimeAndARepeatTheFirst)
{
    // 29 March 2026: 02:00 CET becomes 03:00 CEST.
    const QDate spring(2026, 3, 29);
    EXPECT_EQ(local(at(spring, QTime(1, 30)).nextHour()), QStringLiteral("2026-03-29 03:00:00 CEST"));
    const KeepAwakeCardModel beforeGap = at(spring, QTime(1, 0));
    EXPECT_EQ(local(*beforeGap.chosenEnd(QTime(2, 30))), QStringLiteral("2026-03-29 03:00:00 CEST"));
    EXPECT_EQ(beforeGap.untilNote(QTime(2, 30)), QStringLiteral("1h"));
    EXPECT_EQ(local(*beforeGap.chosenEnd(QTime(4, 0))), QStringLiteral("2026-03-29 04:00:00 CEST"));
    EXPECT_EQ(*beforeGap.startSeconds(QTime(4, 0)), 7200);

    // 25 October 2026: 03:00 CEST becomes 02:00 CET, so 02:00–02:59 come twice.
    const QDate autumn(2026, 10, 25);
    const KeepAwakeCardModel beforeRepeat = at(autumn, QTime(1, 0));
    EXPECT_EQ(local(*beforeRepeat.chosenEnd(QTime(2, 30))), QStringLiteral("2026-10-25 02:30:00 CEST"));
    EXPECT_EQ(*beforeRepeat.startSeconds(QTime(2, 30)), 5400);
    // In the first pass, the next whole hour is the second 02:00.
    const QDateTime firstPass(autumn, QTime(0, 30), Qt::UTC); // 02:30 CEST
    const KeepAwakeCardModel during([firstPass] { return firstPass; }, berlin);
    EXPECT_EQ(local(during.nextHour()), QStringLiteral("2026-10-25 02:00:00 CET"));
    EXPECT_EQ(during.nextHour(), firstPass.addSecs(1800));
}

TEST(KeepAwakeCardModel, TheSubtitleFollowsTheServiceAndTheDisplaySetting)
{
    const KeepAwakeCardModel model = at(ordinary, QTime(13, 0));
    const QDateTime end = QDateTime(ordinary, QTime(14, 0), berlin);
    EXPECT_EQ(model.subtitle(false, std::nullopt, std::nullopt, false), QStringLiteral("The computer and its display stay on"));
    EXPECT_EQ(model.subtitle(false, std::nullopt, std::nullopt, true), QStringLiteral("The display may still sleep"));
    EXPECT_EQ(model.subtitle(true, std::nullopt, std::nullopt, false), QStringLiteral("On until switched off"));
    EXPECT_EQ(model.subtitle(true, 3600, end, false), QStringLiteral("1h left, until 14:00"));
    EXPECT_EQ(model.subtitle(true, 3599, end, false), QStringLiteral("59m left, until 14:00"));
    EXPECT_EQ(model.subtitle(true, 299, std::nullopt, false), QStringLiteral("4m 59s left"));
    EXPECT_EQ(model.subtitle(true, 45, std::nullopt, false), QStringLiteral("45s left"));
    EXPECT_EQ(model.subtitle(true, 120, std::nullopt, false), QStringLiteral("2m left"));
    EXPECT_EQ(KeepAwakeCardModel::presets().size(), 6);
    EXPECT_EQ(KeepAwakeCardModel::presets().first().spoken, QStringLiteral("15 minutes"));
    EXPECT_EQ(KeepAwakeCardModel::presets().last().seconds, 28800);
}
