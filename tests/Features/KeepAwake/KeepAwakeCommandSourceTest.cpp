#include "Features/KeepAwake/KeepAwakeCommandSource.h"

#include "Core/Settings/Defaults.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::KeepAwake::KeepAwakeCommandSource;
using Features::KeepAwake::KeepAwakeService;

namespace {

struct KeepAwakeCommandRig {
    QTimeZone zone{QByteArrayLiteral("Europe/Berlin")};
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(17, 29, 30), zone);
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeIdleInhibitor inhibitor;
    KeepAwakeService service{inhibitor, defaults, [this] { return now; }};
    KeepAwakeCommandSource source{service, {.now = [this] { return now; },
                                            .zone = [this] { return zone; },
                                            .locale = [] { return QLocale(QLocale::English, QLocale::UnitedKingdom); }}};
};

} // namespace

TEST(KeepAwakeCommandSource, UntilAClockTimeIsTheNextSuchTimeAndNeedsAMinute)
{
    const struct {
        const char* query;
        const char* title;
        std::optional<QString> subtitle;
        std::optional<QString> requirement;
    } cases[] = {
        // Thirty seconds ahead.
        {"awake until 17:30", "Keep this computer awake until 17:30", std::nullopt,
         QStringLiteral("That is less than a minute away")},
        // The current minute has begun: tomorrow's.
        {"awake until 17:29", "Keep this computer awake until 17:29", QStringLiteral("23h 59m from now"), std::nullopt},
        {"awake until 6pm", "Keep this computer awake until 18:00", QStringLiteral("30m from now"), std::nullopt},
    };
    KeepAwakeCommandRig rig;
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = rig.source.answer(QString::fromLatin1(c.query));
        ASSERT_TRUE(rows && rows->size() == 1) << c.query;
        const Shell::Action& row = rows->first();
        EXPECT_EQ(row.id(), QStringLiteral("command.keepAwakeUntil"));
        EXPECT_EQ(row.title(), QString::fromLatin1(c.title)) << c.query;
        EXPECT_EQ(row.subtitle(), c.subtitle) << c.query;
        EXPECT_EQ(row.requirement(), c.requirement) << c.query;
        EXPECT_FALSE(row.remembers());
    }
    // Measured again when run: by then 18:00 is under a minute away, so nothing happens.
    const Shell::Action sixPM = rig.source.answer(QStringLiteral("awake until 6pm"))->first();
    rig.now = QDateTime(QDate(2026, 3, 2), QTime(17, 59, 30), rig.zone);
    sixPM.run()();
    EXPECT_FALSE(rig.service.isActive());
    rig.now = QDateTime(QDate(2026, 3, 2), QTime(17, 40), rig.zone);
    sixPM.run()();
    EXPECT_TRUE(rig.service.isActive());
    EXPECT_EQ(rig.service.secondsRemaining(), 20 * 60);
}

TEST(KeepAwakeCommandSource, ForAWhileKeepsAwakeThatLong)
{
    KeepAwakeCommandRig rig;
    const std::optional<QList<Shell::Action>> rows = rig.source.answer(QStringLiteral("awake 90m"));
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->first().id(), QStringLiteral("command.keepAwake"));
    EXPECT_EQ(rows->first().title(), QStringLiteral("Keep this computer awake for 1h 30m"));
    rows->first().run()();
    EXPECT_EQ(rig.service.secondsRemaining(), 5400);
    EXPECT_FALSE(rig.source.answer(QStringLiteral("volume 40")));
}

TEST(KeepAwakeCommandSource, TheNextTimeSkipsTheHourTheClocksJumpOver)
{
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    // 02:30 does not exist on 29 March 2026 in Berlin.
    const QDateTime before(QDate(2026, 3, 29), QTime(1, 0), berlin);
    const QDateTime next = KeepAwakeCommandSource::nextTime(before, 2, 30, berlin);
    ASSERT_TRUE(next.isValid());
    EXPECT_EQ(next, QDateTime(QDate(2026, 3, 29), QTime(3, 0), berlin)) << "the moment of the jump";
}
