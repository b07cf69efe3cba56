#include "Features/Timers/UI/TimerSection.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Timers/FocusCardText.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Features/Timers/TimersSettings.h"
#include "Features/Timers/UI/CountdownsCard.h"
#include "Features/Timers/UI/FocusCard.h"
#include "Features/Timers/UI/FocusWeekChart.h"
#include "Features/Timers/UI/FocusWeekRow.h"
#include "Features/Timers/UI/StopwatchCard.h"
#include "Features/Timers/UI/TimerRow.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "Support/StoreFolder.h"
#include "Support/TemporaryHome.h"
#include "UI/Panel/Buttons/PanelButton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

using namespace Features::Timers;

namespace {

constexpr double sectionOpening = 1'772'442'000; // Monday 2026-03-02 09:00 UTC

// The section over a service of its own folder and settings, its clock moved by hand.
struct SectionRig {
    SectionRig()
    {
        for (const Core::SettingDeclaration& declared : TimersSettings::declarations())
            features.defaults().rules().store().removeObject(declared.key);
    }

    TemporaryHome home;
    FeatureTestContext features;
    TimersSettings settings{features.defaults()};
    StoreFolder folder{QStringLiteral("timers.json")};
    ManualGatheringClock windows;
    double now = sectionOpening;
    TimerService service{std::make_unique<TimerStore>(folder.path(), windows), [this] { return now; },
                         TimerCalendar(QTimeZone::utc()), [this] { return settings.focusBreaks(); }};
    TimerSection section{service, settings};

    void moveTo(double date)
    {
        now = date;
        service.tick();
    }
};

QLabel* sectionLabel(const QWidget* parent, const char* name)
{
    return parent->findChild<QLabel*>(QString::fromLatin1(name));
}

UI::PanelButton* sectionButton(const QWidget* parent, const QString& text)
{
    for (QAbstractButton* each : parent->findChildren<QAbstractButton*>()) {
        auto* button = dynamic_cast<UI::PanelButton*>(each);
        if (button && button->text() == text && button->isVisibleTo(const_cast<QWidget*>(parent)))
            return button;
    }
    return nullptr;
}

// Widgets without a meta-object of their own: findChildren would match every widget.
template <typename Type> QList<Type*> sectionWidgets(const QWidget* parent)
{
    QList<Type*> found;
    for (QWidget* widget : parent->findChildren<QWidget*>()) {
        if (auto* typed = dynamic_cast<Type*>(widget))
            found.append(typed);
    }
    return found;
}

} // namespace

TEST(TimerSection, EntryMessageStaysUntilTheNextSubmit)
{
    SectionRig rig;
    CountdownsCard& card = *rig.section.countdowns();
    auto* entry = card.findChild<QLineEdit*>("entry");
    auto* add = card.findChild<UI::PanelButton*>("add");
    QLabel* problem = sectionLabel(&card, "problem");
    EXPECT_TRUE(sectionLabel(&card, "hint")->isVisibleTo(&card));
    EXPECT_FALSE(add->isEnabled());

    entry->setText(QStringLiteral("Tea Time 5m"));
    EXPECT_TRUE(add->isEnabled());
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(problem->isVisibleTo(&card));
    EXPECT_EQ(problem->text(), "Start with a length: 90s, 10m, 1h30m, or a number of minutes");
    EXPECT_EQ(entry->text(), "Tea Time 5m");
    entry->setText(QStringLiteral("   "));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(problem->isVisibleTo(&card)); // editing does not clear it
    QTest::keyClick(entry, Qt::Key_Return);   // Return still parses blank text
    EXPECT_TRUE(problem->isVisibleTo(&card));
    EXPECT_TRUE(rig.service.state().timers.isEmpty());

    entry->setText(QStringLiteral("5m <b>Tea</b> Time"));
    add->click();
    EXPECT_FALSE(problem->isVisibleTo(&card));
    EXPECT_TRUE(entry->text().isEmpty());
    ASSERT_EQ(rig.service.state().timers.size(), 1);
    EXPECT_FALSE(sectionLabel(&card, "hint")->isVisibleTo(&card));
    sectionButton(&card, QStringLiteral("25 min"))->click();
    const QList<TimerRow*> rows = sectionWidgets<TimerRow>(&card);
    ASSERT_EQ(rows.size(), 2);
    QLabel* title = sectionLabel(rows[0], "title");
    EXPECT_EQ(title->text(), "<b>Tea</b> Time");
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(sectionLabel(rows[1], "title")->text(), "25 min timer");
    EXPECT_EQ(sectionLabel(rows[1], "clock")->text(), "25:00");

    // A paused row keeps its clock; the running one moves with the service's tick.
    rows[0]->findChild<QAbstractButton*>("pause")->click();
    rig.moveTo(sectionOpening + 61);
    EXPECT_EQ(sectionLabel(rows[0], "detail")->text(), "Paused");
    EXPECT_EQ(sectionLabel(rows[0], "clock")->text(), "5:00");
    EXPECT_EQ(rows[0]->findChild<QAbstractButton*>("pause")->toolTip(), "Resume");
    EXPECT_EQ(sectionLabel(rows[1], "clock")->text(), "23:59");
    entry->setText(QStringLiteral("tea"));
    QTest::keyClick(entry, Qt::Key_Return);
    shownPicture(rig.section, {360, 0}, "timer-section-countdowns.png");

    rows[1]->findChild<QAbstractButton*>("cancel")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sectionWidgets<TimerRow>(&card).size(), 1);
    EXPECT_EQ(rig.service.state().timers.size(), 1);
}

TEST(TimerSection, StopwatchTicksOnlyWhileRunningAndShown)
{
    SectionRig rig;
    StopwatchCard& card = *rig.section.stopwatch();
    rig.section.show();
    EXPECT_FALSE(card.isTicking());
    EXPECT_EQ(sectionLabel(&card, "elapsed")->text(), "0:00.0");
    EXPECT_FALSE(sectionButton(&card, "Reset")->isEnabled());
    EXPECT_FALSE(card.findChild<QWidget*>("laps")->isVisibleTo(&card));

    sectionButton(&card, "Start")->click();
    EXPECT_TRUE(card.isTicking());
    for (int lap = 1; lap <= 6; ++lap) {
        rig.now += 7.25 * lap;
        sectionButton(&card, "Lap")->click();
    }
    rig.now += 3.2;
    // The 10 Hz ticker reads the clock afresh, between the service's ticks.
    EXPECT_TRUE(eventually([&] { return sectionLabel(&card, "elapsed")->text() == QStringLiteral("2:35.4"); }));
    QStringList laps;
    for (QLabel* label : card.findChild<QWidget*>("laps")->findChildren<QLabel*>())
        laps << label->text();
    EXPECT_EQ(laps.first(), "Lap 6");
    EXPECT_EQ(laps.size(), 10);
    EXPECT_EQ(laps[8], "Lap 2");

    rig.section.hide();
    EXPECT_FALSE(card.isTicking());
    rig.section.show();
    EXPECT_TRUE(card.isTicking());
    sectionButton(&card, "Pause")->click();
    EXPECT_FALSE(card.isTicking());
    rig.now += 100;
    rig.service.tick();
    EXPECT_EQ(sectionLabel(&card, "elapsed")->text(), "2:35.4");
    EXPECT_TRUE(sectionButton(&card, "Resume"));
    shownPicture(rig.section, {360, 0}, "timer-section-stopwatch.png");
    sectionButton(&card, "Reset")->click();
    EXPECT_EQ(sectionLabel(&card, "elapsed")->text(), "0:00.0");
    EXPECT_FALSE(card.findChild<QWidget*>("laps")->isVisibleTo(&card));
}

TEST(TimerSection, FocusLengthsControlsAndForgetting)
{
    SectionRig rig;
    FocusCard& card = *rig.section.focus();
    Core::SettingsRules& rules = rig.features.defaults().rules();
    EXPECT_EQ(sectionLabel(&card, "clock")->text(), "25:00");
    auto* work = card.findChild<QSpinBox*>("work");
    auto* rest = card.findChild<QSpinBox*>("break");
    EXPECT_EQ(work->value(), 25);
    EXPECT_EQ(work->singleStep(), 5);
    work->setValue(120);
    EXPECT_EQ(rules.read(TimersSettings::Declared::focusWorkMinutes), 120);
    EXPECT_EQ(sectionLabel(&card, "clock")->text(), "2:00:00");
    rest->setValue(200);
    EXPECT_EQ(rules.read(TimersSettings::Declared::focusBreakMinutes), 60);
    work->setValue(25);

    FocusWeekRow& week = *card.week();
    std::unique_ptr<QMenu> menu(week.menu(nullptr));
    EXPECT_EQ(menu->actions().value(0)->text(), "Forget Session History");
    EXPECT_FALSE(menu->actions().value(0)->isEnabled());
    EXPECT_TRUE(sectionLabel(&week, "empty")->isVisibleTo(&week));

    sectionButton(&card, "Start Focus")->click();
    ASSERT_TRUE(rig.service.state().focus);
    EXPECT_EQ(rig.service.state().focus->phaseDuration, 1500);
    EXPECT_EQ(sectionLabel(&card, "status")->text(), "Working");
    for (int press = 0; press < 12; ++press)
        sectionButton(&card, "+5 Min")->click();
    EXPECT_FALSE(sectionButton(&card, "+5 Min")->isEnabled());
    EXPECT_EQ(sectionButton(&card, "+5 Min")->toolTip(), "An hour has already been added");
    rig.moveTo(sectionOpening + 1500 + 3600 + 1); // the work ends and is counted
    EXPECT_EQ(sectionLabel(&card, "status")->text(), "On a break");
    EXPECT_EQ(sectionLabel(&card, "cycle")->text(), "Next: session 2 of 4");
    EXPECT_EQ(sectionLabel(&card, "today")->text(), "1 h 25 min today, 1 session");
    EXPECT_EQ(sectionButton(&card, "Pause")->accessibleName(), "Pause the break");
    EXPECT_TRUE(week.chart()->isVisibleTo(&week));
    EXPECT_EQ(week.chart()->accessibleName(),
              FocusCardText::spokenWeek(rig.service.state().focusWeek(rig.now, rig.service.calendar()), rig.service.calendar(), QLocale()));
    EXPECT_EQ(sectionLabel(&week, "total")->text(), "1 h 25 min in 7 days, 1 session");
    menu.reset(week.menu(nullptr));
    EXPECT_TRUE(menu->actions().value(0)->isEnabled());
    shownPicture(rig.section, {360, 0}, "timer-section-focus-break.png");

    // The action for assistive technologies forgets, and is offered with or without history.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&week);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    EXPECT_EQ(accessible->actionInterface()->actionNames(), QStringList{"Forget Session History"});
    accessible->actionInterface()->doAction(QStringLiteral("Forget Session History"));
    EXPECT_TRUE(rig.service.state().completedFocus.isEmpty());
    EXPECT_TRUE(rig.service.state().focus); // the running break stays
    EXPECT_TRUE(sectionLabel(&week, "empty")->isVisibleTo(&week));
    EXPECT_EQ(accessible->actionInterface()->actionNames(), QStringList{"Forget Session History"});
}

TEST(TimerSection, OpenAcrossMidnightTheWeekMovesByADay)
{
    SectionRig rig;
    const double lateEvening = 1'772'495'990; // Monday 2026-03-02 23:59:50 UTC
    rig.now = lateEvening - 4000;
    rig.service.startFocus(1500);
    rig.moveTo(lateEvening - 4000 + 1501);
    rig.service.stopFocus();
    rig.moveTo(lateEvening);
    FocusWeekChart& chart = *rig.section.focus()->week()->chart();
    const QLocale locale;
    ASSERT_EQ(chart.columns().size(), 7);
    EXPECT_TRUE(chart.columns()[6].height);
    EXPECT_EQ(chart.letters()[6], locale.standaloneDayName(Qt::Monday, QLocale::NarrowFormat));
    EXPECT_EQ(chart.letters()[0], locale.standaloneDayName(Qt::Tuesday, QLocale::NarrowFormat));

    rig.moveTo(lateEvening + 20);
    EXPECT_EQ(chart.letters()[6], locale.standaloneDayName(Qt::Tuesday, QLocale::NarrowFormat));
    EXPECT_EQ(chart.letters()[0], locale.standaloneDayName(Qt::Wednesday, QLocale::NarrowFormat));
    EXPECT_FALSE(chart.columns()[6].height);
    EXPECT_TRUE(chart.columns()[5].height);
    EXPECT_EQ(sectionLabel(rig.section.focus(), "today")->text(), "0 sessions today");
}
