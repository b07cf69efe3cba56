#include "Features/Automation/AutomationLogic.h"

#include "Features/Automation/Rules/AutomationCondition.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/Running/AutomationRunGuard.h"
#include "Features/Automation/Running/AutomationState.h"
#include "Features/Automation/Rules/AutomationTrigger.h"

#include <gtest/gtest.h>

using namespace Features::Automation;
using C = AutomationCondition;
using E = AutomationEvent;
using T = AutomationTrigger;

namespace {

const QTimeZone automationBerlinZone("Europe/Berlin");

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), automationBerlinZone);
}

AutomationState stateAt(const QDateTime& now)
{
    AutomationState state;
    state.now = now;
    return state;
}

} // namespace

TEST(AutomationLogic, PlaceholdersFillInOrderAndOnWhatCameBefore)
{
    EXPECT_EQ(AutomationContext{}.fill(QStringLiteral("a {app} b {battery}")), QStringLiteral("a  b "));
    AutomationContext context;
    context.battery = 5;
    context.port = 8080;
    EXPECT_EQ(context.fill(QStringLiteral("{battery} {port} {App}")), QStringLiteral("5% 8080 {App}"));
    context.app = QStringLiteral("{network}");
    context.network = QStringLiteral("Home");
    EXPECT_EQ(context.fill(QStringLiteral("{app}")), QStringLiteral("Home"));
}

TEST(AutomationLogic, TheRunGuardSpacesRulesAndLimitsAllRuns)
{
    const QDateTime now = at(2026, 3, 2, 12, 0);
    const QUuid rule = QUuid::createUuid();
    AutomationRunGuard guard;
    guard.lastRun.insert(rule, now.addMSecs(-9900));
    guard.recent = {now.addSecs(-61)};
    EXPECT_EQ(guard.peek(rule, now), AutomationRunGuard::Verdict::tooSoon);
    EXPECT_EQ(guard.recent.size(), 1);
    guard.lastRun.insert(rule, now.addSecs(-10));
    EXPECT_EQ(guard.peek(rule, now), AutomationRunGuard::Verdict::allowed);
    EXPECT_TRUE(guard.recent.isEmpty());
    guard.lastRun.insert(rule, now.addSecs(5));
    EXPECT_EQ(guard.peek(rule, now), AutomationRunGuard::Verdict::tooSoon);

    AutomationRunGuard busy;
    for (int run = 0; run < 19; ++run)
        busy.count(QUuid::createUuid(), now.addSecs(-59));
    busy.recent.append(now.addSecs(-60));
    EXPECT_EQ(busy.peek(rule, now), AutomationRunGuard::Verdict::allowed);
    EXPECT_EQ(busy.recent.size(), 19);
    busy.count(QUuid::createUuid(), now.addSecs(-1));
    EXPECT_EQ(busy.peek(rule, now), AutomationRunGuard::Verdict::tooMany);
}

TEST(AutomationLogic, TriggersMatchTheirEventsAndGiveTheirContext)
{
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    struct Case {
        T trigger;
        E event;
        std::optional<AutomationContext> context;
    };
    const QList<Case> cases{
        {T::WifiJoined{a}, E::WifiChanged{a, a}, std::nullopt},
        {T::WifiJoined{a}, E::WifiChanged{a, std::nullopt}, std::nullopt},
        {T::WifiJoined{a}, E::WifiChanged{std::nullopt, a}, AutomationContext{.network = a}},
        {T::WifiJoined{a}, E::WifiChanged{b, a}, AutomationContext{.network = a}},
        {T::WifiLeft{a}, E::WifiChanged{a, std::nullopt}, AutomationContext{.network = a}},
        {T::WifiLeft{a}, E::WifiChanged{a, b}, AutomationContext{.network = a}},
        {T::DisplayConnected{}, E::DisplaysChanged{{b, a}, {}}, AutomationContext{.display = b}},
        {T::DisplayConnected{a}, E::DisplaysChanged{{b, a}, {}}, AutomationContext{.display = a}},
        {T::DisplayConnected{a}, E::DisplaysChanged{{b}, {}}, std::nullopt},
        {T::DisplayConnected{}, E::DisplaysChanged{{}, {a}}, std::nullopt},
        {T::DisplayDisconnected{}, E::DisplaysChanged{{}, {a}}, AutomationContext{.display = a}},
        {T::PortOpened{}, E::PortOpened{5173, QStringLiteral("node")}, AutomationContext{.port = 5173, .process = QStringLiteral("node")}},
        {T::PortOpened{3000}, E::PortOpened{5173, QStringLiteral("node")}, std::nullopt},
        {T::PortOpened{3000}, E::PortOpened{3000, QStringLiteral("node")}, AutomationContext{.port = 3000, .process = QStringLiteral("node")}},
        {T::AppLaunched{QStringLiteral("firefox"), QString()}, E::AppLaunched{QStringLiteral("firefox"), QStringLiteral("Firefox")},
         AutomationContext{.app = QStringLiteral("Firefox")}},
        {T::AppLaunched{QStringLiteral("firefox"), QString()}, E::AppQuit{QStringLiteral("firefox"), QStringLiteral("Firefox")}, std::nullopt},
        {T::Wake{}, E::Wake{}, AutomationContext{}},
        {T::PowerConnected{}, E::PowerDisconnected{}, std::nullopt},
        {T::BatteryBelow{20}, E::Battery{10, true}, std::nullopt},
        {T::Time{9, 0, {}}, E::Clock{at(2026, 3, 2, 9, 0)}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomationLogic::match(c.trigger, c.event), c.context) << c.trigger.summary().toStdString();
}

TEST(AutomationLogic, ConditionsReadTheState)
{
    const QDateTime monday = at(2026, 3, 2, 23, 0);
    struct Case {
        C condition;
        QDateTime now;
        bool met;
    };
    const QList<Case> times{
        {C::TimeBetween{1320, 360}, monday, true},
        {C::TimeBetween{1320, 360}, at(2026, 3, 2, 5, 59), true},
        {C::TimeBetween{1320, 360}, at(2026, 3, 2, 6, 0), false},
        {C::TimeBetween{1320, 360}, at(2026, 3, 2, 21, 59), false},
        {C::TimeBetween{540, 540}, at(2026, 3, 2, 9, 0), false},
        {C::TimeBetween{0, 1440}, at(2026, 3, 2, 23, 59), true},
        {C::Weekdays{}, monday, true},
        {C::Weekdays{{2}}, monday, true},
        {C::Weekdays{{1, 7}}, monday, false},
    };
    for (const Case& c : times)
        EXPECT_EQ(AutomationLogic::isMet(c.condition, stateAt(c.now), automationBerlinZone), c.met) << c.condition.summary().toStdString();

    AutomationState state = stateAt(monday);
    EXPECT_FALSE(AutomationLogic::isMet(C::WifiIs{QStringLiteral("Home"), false}, state, automationBerlinZone));
    EXPECT_FALSE(AutomationLogic::isMet(C::OnBattery{false}, state, automationBerlinZone));
    EXPECT_TRUE(AutomationLogic::isMet(C::DisplayConnected{QString(), false}, state, automationBerlinZone));
    state.network = QStringLiteral("Cafe");
    state.onBattery = false;
    state.displayNames = {QStringLiteral("DELL U2720Q")};
    state.runningDesktopIDs = {QStringLiteral("firefox")};
    EXPECT_TRUE(AutomationLogic::isMet(C::WifiIs{QStringLiteral("Home"), false}, state, automationBerlinZone));
    EXPECT_TRUE(AutomationLogic::isMet(C::OnBattery{false}, state, automationBerlinZone));
    EXPECT_FALSE(AutomationLogic::isMet(C::DisplayConnected{QString(), false}, state, automationBerlinZone));
    EXPECT_TRUE(AutomationLogic::isMet(C::DisplayConnected{QStringLiteral("DELL U2720Q"), true}, state, automationBerlinZone));
    EXPECT_TRUE(AutomationLogic::isMet(C::AppRunning{QStringLiteral("firefox"), QString(), true}, state, automationBerlinZone));
    EXPECT_TRUE(AutomationLogic::isMet(C::AppRunning{QStringLiteral("slack"), QString(), false}, state, automationBerlinZone));
}

TEST(AutomationLogic, DisplayChangesPairNamesOffOneForOne)
{
    const AutomationLogic::DisplayChanges changes = AutomationLogic::displayChanges(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")}, {QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(changes.added, QList<QString>{QStringLiteral("C")});
    EXPECT_EQ(changes.removed, (QList<QString>{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(AutomationLogic, NextFireFindsTheNextDueDayAcrossWeekendsAndClockChanges)
{
    const QList<int> weekdays{2, 3, 4, 5, 6};
    // Friday 6 March 2026.
    EXPECT_EQ(AutomationLogic::nextFire(at(2026, 3, 6, 9, 0), 9, 0, weekdays, automationBerlinZone), at(2026, 3, 9, 9, 0));
    EXPECT_EQ(AutomationLogic::nextFire(at(2026, 3, 6, 8, 59), 9, 0, weekdays, automationBerlinZone), at(2026, 3, 6, 9, 0));
    EXPECT_EQ(AutomationLogic::nextFire(at(2026, 3, 6, 9, 0), 9, 0, {0, 9}, automationBerlinZone), at(2026, 3, 7, 9, 0));
    // 29 March 2026: 02:00 becomes 03:00; 02:30 happens at 03:00.
    EXPECT_EQ(AutomationLogic::nextFire(at(2026, 3, 28, 12, 0), 2, 30, {}, automationBerlinZone),
              QDateTime(QDate(2026, 3, 29), QTime(1, 0), QTimeZone::utc()));
    // 25 October 2026: 02:30 happens twice; the first one counts.
    EXPECT_EQ(AutomationLogic::nextFire(at(2026, 10, 24, 12, 0), 2, 30, {}, automationBerlinZone),
              QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()));
    EXPECT_FALSE(AutomationLogic::nextFire(at(2026, 3, 6, 9, 0), 24, 0, {}, automationBerlinZone));
    EXPECT_FALSE(AutomationLogic::nextFire(at(2026, 3, 6, 9, 0), 9, -1, {}, automationBerlinZone));
}

TEST(AutomationLogic, TheOverlayLineIsTheFirstNonBlankLineCutTo80)
{
    EXPECT_EQ(AutomationLogic::hudLine(QStringLiteral("\n\r\n  word  \nnext")), QStringLiteral("word"));
    EXPECT_EQ(AutomationLogic::hudLine(QStringLiteral("\n \t\n\u2028")), QString());
    const QString long81(81, QLatin1Char('x'));
    EXPECT_EQ(AutomationLogic::hudLine(long81), QString(79, QLatin1Char('x')) + QStringLiteral("\u2026"));
    EXPECT_EQ(AutomationLogic::hudLine(QString(80, QLatin1Char('y'))), QString(80, QLatin1Char('y')));
}
