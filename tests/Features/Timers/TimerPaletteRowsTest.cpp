#include "Features/Timers/TimerPaletteRows.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

using namespace Features::Timers;

namespace {

constexpr double paletteOpening = 1'772'442'000; // 2026-03-02 09:00 UTC

// The service over its own folder with the focus lengths at 25, 5, 15 and 4.
struct TimerRowsRig : StoreFolder {
    TimerRowsRig() : StoreFolder(QStringLiteral("timers.json")) {}

    ManualGatheringClock windows;
    double now = paletteOpening;
    TimerService service{std::make_unique<TimerStore>(path(), windows), [this] { return now; },
                         TimerCalendar(QTimeZone::utc()), [] { return FocusBreaks{5, 15, 4}; }};
    QStringList overlays;
    TimerPaletteRows rows{service,
                          {.workMinutes = [] { return 25; },
                           .breakMinutes = [] { return 5; },
                           .overlay = [this](const QString& text, const QString&) { overlays.append(text); },
                           .shortTime = [](double date) { return QString::number(qint64(date)); }}};

    // id | title | subtitle | requirement, one line per row.
    QStringList lines(const QList<Shell::Action>& list) const
    {
        QStringList out;
        for (const Shell::Action& row : list)
            out.append(row.id() + " | " + row.title() + " | " + row.subtitle().value_or("-") + " | "
                       + row.requirement().value_or("-"));
        return out;
    }
    Shell::Action row(const QString& id) const
    {
        for (const Shell::Action& candidate : rows.standing())
            if (candidate.id() == id)
                return candidate;
        ADD_FAILURE() << id.toStdString();
        return Shell::Action({});
    }
};

} // namespace

TEST(TimerPaletteRows, StandingRowsFollowTheCountdownsAndTheSession)
{
    TimerRowsRig rig;
    // Idle: skip and extend refuse, start tells the settings' lengths.
    EXPECT_EQ(rig.lines(rig.rows.standing()),
              (QStringList{"timer.focus.skip | Skip the focus phase | - | No focus session is running",
                           "timer.focus.extend | Add 5 minutes to the focus phase | - | No focus session is running",
                           "timer.focus.start | Start a focus session | 25 min, then a 5 min break | -"}));
    for (const Shell::Action& row : rig.rows.standing())
        EXPECT_TRUE(row.isSearchOnly()) << row.id().toStdString();

    const CountdownTimer plain = rig.service.addTimer(600, QString());
    const CountdownTimer tea = rig.service.addTimer(300, QStringLiteral(" tea "));
    const CountdownTimer paused = rig.service.addTimer(120, QStringLiteral("eggs"));
    rig.now += 30;
    rig.service.togglePause(paused.id);
    rig.now += 400; // the tea has ended but is still listed; the paused one keeps its rest
    const QStringList lines = rig.lines(rig.rows.standing());
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(0), "timer.cancel." + plain.id.toString(QUuid::WithoutBraces).toUpper()
                               + " | Cancel 10 min timer | 2:50 left | -");
    EXPECT_EQ(lines.at(1).section(" | ", 1), "Cancel tea | 0:00 left | -");
    EXPECT_EQ(lines.at(2).section(" | ", 1), "Cancel eggs | 1:30 left | -");
    const Shell::Action teaRow = rig.rows.standing().at(1);
    EXPECT_EQ(teaRow.keywords().first(), "tea");
    EXPECT_FALSE(teaRow.remembers());
    teaRow.run()();
    EXPECT_EQ(rig.service.state().timers.size(), 2);
    teaRow.run()(); // removed meanwhile: nothing changes
    EXPECT_EQ(rig.service.state().timers.size(), 2);
    EXPECT_TRUE(rig.overlays.isEmpty());
}

TEST(TimerPaletteRows, FocusRowsByPhaseAndTheHourOfExtensions)
{
    TimerRowsRig rig;
    rig.row("timer.focus.start").run()();
    ASSERT_TRUE(rig.service.state().focus);
    EXPECT_EQ(rig.service.state().focus->phaseDuration, 1500);
    EXPECT_EQ(rig.lines(rig.rows.standing()),
              (QStringList{"timer.focus.stop | Stop the focus session | 25:00 left | -",
                           "timer.focus.skip | Skip this focus session | Goes to the break without counting it | -",
                           "timer.focus.extend | Add 5 minutes to this focus session | 25:00 left | -",
                           "timer.focus.start | Start a focus session | 25 min, then a 5 min break | -"}));
    for (int i = 0; i < 11; ++i)
        rig.row("timer.focus.extend").run()();
    EXPECT_EQ(rig.service.state().focus->extended, 3300);
    EXPECT_EQ(rig.row("timer.focus.extend").requirement(), std::nullopt); // one more is allowed at 3300 s
    rig.row("timer.focus.extend").run()();
    EXPECT_EQ(rig.row("timer.focus.extend").requirement(), "An hour has already been added");
    EXPECT_EQ(rig.overlays.size(), 12);
    EXPECT_EQ(rig.overlays.last(), "5 minutes added");

    // Skipping the work goes to the break; skipping the break ends the session.
    rig.row("timer.focus.skip").run()();
    const QStringList resting = rig.lines(rig.rows.standing());
    EXPECT_EQ(resting.at(1), "timer.focus.skip | Skip the break | The next session waits to be started | -");
    EXPECT_EQ(resting.at(2), "timer.focus.extend | Add 5 minutes to the break | 5:00 left | -");
    rig.row("timer.focus.skip").run()();
    EXPECT_FALSE(rig.service.state().focus);
    EXPECT_EQ(rig.rows.standing().size(), 3);
}

TEST(TimerPaletteRows, TypedCommandsAnswerWithOneRow)
{
    TimerRowsRig rig;
    EXPECT_EQ(rig.rows.typed(QStringLiteral("tea"), 100000), std::nullopt);
    EXPECT_EQ(rig.rows.typed(QStringLiteral("timer soon"), 100000), std::nullopt);

    const auto countdown = rig.rows.typed(QStringLiteral("timer 10m tea"), 100000);
    ASSERT_TRUE(countdown && countdown->size() == 1);
    EXPECT_EQ(rig.lines(*countdown),
              QStringList{"command.timer | Start a 10 min timer: tea | Ends at " + QString::number(qint64(paletteOpening + 600))
                          + " | -"});
    EXPECT_EQ(countdown->first().scoreOffset(), 100000);
    EXPECT_FALSE(countdown->first().remembers());
    countdown->first().run()();
    EXPECT_EQ(rig.service.state().timers.size(), 1);
    EXPECT_EQ(rig.overlays, QStringList{"Timer set for 10 min"});

    // A focus command while a session runs replaces it and keeps the day's count.
    const auto firstFocus = rig.rows.typed(QStringLiteral("focus"), 100000);
    ASSERT_TRUE(firstFocus);
    EXPECT_EQ(rig.lines(*firstFocus), QStringList{"command.focus | Start a 25 min focus session | then a 5 min break | -"});
    EXPECT_EQ(firstFocus->first().supersedes(), QStringList{"timer.focus.start"});
    firstFocus->first().run()();
    rig.now += 1500;
    rig.service.tick(); // the work ends and counts
    ASSERT_TRUE(rig.service.state().focusCycle);
    const int counted = rig.service.state().focusCycle->completed;
    EXPECT_EQ(counted, 1);
    const auto replacing = rig.rows.typed(QStringLiteral("focus 45 min"), 100000);
    ASSERT_TRUE(replacing);
    EXPECT_EQ(replacing->first().subtitle(), "Replaces the one running; then a 5 min break");
    replacing->first().run()();
    EXPECT_EQ(rig.service.state().focus->phaseDuration, 2700);
    EXPECT_EQ(rig.service.state().focus->phase, FocusPhase::work);
    ASSERT_TRUE(rig.service.state().focusCycle);
    EXPECT_EQ(rig.service.state().focusCycle->completed, counted);
    EXPECT_EQ(rig.overlays.last(), "Focus for 45 min");

    const auto idle = rig.rows.typed(QStringLiteral("stopwatch"), 100000);
    ASSERT_TRUE(idle);
    EXPECT_EQ(rig.lines(*idle), QStringList{"command.stopwatch | Start the stopwatch | 0:00.0 | -"});
    idle->first().run()();
    rig.now += 65.37;
    EXPECT_EQ(rig.lines(*rig.rows.typed(QStringLiteral("stopwatch"), 100000)),
              QStringList{"command.stopwatch | Pause the stopwatch | 1:05.3 | -"});
}
