#include "Features/Automation/Sources/AutomationAppSource.h"
#include "Features/Automation/Sources/AutomationClockSource.h"
#include "Features/Automation/Running/AutomationCoordinator.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/Sources/AutomationPortSource.h"
#include "Features/Automation/Sources/AutomationPowerSource.h"
#include "Features/Automation/AutomationStore.h"
#include "Features/Automation/Sources/AutomationWakeSource.h"
#include "Features/Automation/Sources/AutomationWifiSource.h"

#include "Core/Settings/SettingsRules.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Devices/Fake/FakePowerChanges.h"
#include "Platform/Devices/Fake/FakePowerSupplies.h"
#include "Platform/Network/Fake/FakeWifiLink.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>

using namespace Features::Automation;
using E = AutomationEvent;

namespace {

// Collects what a source reports.
struct Reported {
    QList<AutomationEvent> events;
    AutomationEventSource::Report report()
    {
        return [this](const AutomationEvent& event) { events.append(event); };
    }
};

Platform::RunningApplication sourcesApp(const QString& id, bool regular = true)
{
    Platform::RunningApplication app;
    app.identifier = id;
    app.name = id.toUpper();
    app.isRegular = regular;
    app.windows = {1};
    return app;
}

Platform::PowerSupply sourcesBattery(int percent, bool onBattery)
{
    return Platform::PowerSupply::fromUevent(
        QStringLiteral("BAT0"), QStringLiteral("POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=%1\nPOWER_SUPPLY_CAPACITY=%2\n")
                                    .arg(onBattery ? QStringLiteral("Discharging") : QStringLiteral("Charging"))
                                    .arg(percent)
                                    .toUtf8());
}

Platform::PowerSupply sourcesMains(bool online)
{
    return Platform::PowerSupply::fromUevent(QStringLiteral("AC"), online ? QByteArray("POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=1\n")
                                                                          : QByteArray("POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=0\n"));
}

Shell::ListeningPorts::Port sourcesPort(quint16 port, const QString& process, std::optional<QString> service = {})
{
    return {port, process, std::move(service)};
}

// A source that only records being started, stopped and asked to plan.
class RecordingSource : public AutomationEventSource {
public:
    int starts = 0, stops = 0, replans = 0;
    Report report;
    void start(Report r) override
    {
        ++starts;
        report = std::move(r);
    }
    void stop() override { ++stops; }
    void replan() override { ++replans; }
};

} // namespace

TEST(AutomationSources, AppsOpenWithTheirFirstWindowAndQuitWithTheLast)
{
    Platform::Fake::FakeRunningApplications running;
    running.setApplications({sourcesApp(QStringLiteral("firefox"))});
    AutomationAppSource source(running);
    Reported reported;
    source.start(reported.report());
    EXPECT_TRUE(running.watching);
    running.setApplications({sourcesApp(QStringLiteral("firefox")), sourcesApp(QStringLiteral("slack")),
                             sourcesApp(QStringLiteral("panel"), false)});
    Platform::RunningApplication nameless = sourcesApp(QStringLiteral("x"));
    nameless.identifier.reset();
    running.setApplications({sourcesApp(QStringLiteral("slack")), nameless});
    EXPECT_EQ(reported.events, (QList<AutomationEvent>{E::AppLaunched{QStringLiteral("slack"), QStringLiteral("SLACK")},
                                                      E::AppQuit{QStringLiteral("firefox"), QStringLiteral("FIREFOX")}}));
    source.stop();
    running.setApplications({});
    EXPECT_EQ(reported.events.size(), 2);

    // Started before the first list: that list only says where things stand.
    Platform::Fake::FakeRunningApplications early;
    AutomationAppSource waiting(early);
    Reported none;
    waiting.start(none.report());
    early.setApplications({sourcesApp(QStringLiteral("firefox"))});
    EXPECT_TRUE(none.events.isEmpty());
}

TEST(AutomationSources, WifiReportsChangesOfTheJoinedNetworkOnly)
{
    Platform::Fake::FakeWifiLink link;
    link.reading = Platform::WifiReading{};
    link.reading->poweredOn = true;
    link.reading->name = QByteArray("A");
    AutomationWifiSource source(link);
    Reported reported;
    source.start(reported.report());
    link.announce();
    EXPECT_TRUE(reported.events.isEmpty());
    link.reading->name = QByteArray("B");
    link.announce();
    link.reading->name.reset();
    link.announce();
    link.announce();
    EXPECT_EQ(reported.events, (QList<AutomationEvent>{E::WifiChanged{QStringLiteral("A"), QStringLiteral("B")},
                                                      E::WifiChanged{QStringLiteral("B"), std::nullopt}}));
    source.stop();
    EXPECT_FALSE(link.changeHandler);
}

TEST(AutomationSources, PowerStartsWithOneReadingThenReportsSwitchesFirst)
{
    Platform::Fake::FakePowerSupplies supplies;
    Platform::Fake::FakePowerChanges changes;
    supplies.setSupplies({sourcesMains(false), sourcesBattery(50, true)});
    AutomationPowerSource source(supplies, changes);
    Reported reported;
    source.start(reported.report());
    EXPECT_TRUE(changes.watching);
    EXPECT_EQ(reported.events, (QList<AutomationEvent>{E::Battery{50, true}}));
    supplies.setSupplies({sourcesMains(true), sourcesBattery(51, false)});
    changes.announce();
    EXPECT_EQ(reported.events.mid(1), (QList<AutomationEvent>{E::PowerConnected{}, E::Battery{51, false}}));
    source.stop();
    EXPECT_FALSE(changes.watching);

    // Without a battery nothing is reported, and the state cannot tell.
    Platform::Fake::FakePowerSupplies desktop;
    desktop.setSupplies({sourcesMains(true)});
    AutomationPowerSource none(desktop, changes);
    Reported nothing;
    none.start(nothing.report());
    changes.announce();
    EXPECT_TRUE(nothing.events.isEmpty());
    EXPECT_EQ(AutomationPowerSource::onBattery(desktop), std::nullopt);
}

TEST(AutomationSources, PortsReportNewListenersAfterTheFirstReading)
{
    std::optional<QSet<QString>> known;
    EXPECT_TRUE(AutomationPortSource::compare({sourcesPort(3000, QStringLiteral("node"))}, known).isEmpty());
    const QList<AutomationEvent> events = AutomationPortSource::compare(
        {sourcesPort(3000, QStringLiteral("node")), sourcesPort(5173, QStringLiteral("node")),
         sourcesPort(50000, QStringLiteral("chrome")), sourcesPort(5432, QStringLiteral("postgres"), QStringLiteral("PostgreSQL"))},
        known);
    EXPECT_EQ(events, (QList<AutomationEvent>{E::PortOpened{5173, QStringLiteral("node")},
                                             E::PortOpened{5432, QStringLiteral("PostgreSQL")}}));
    // Closed and opened again between readings is new again; another program on the port too.
    AutomationPortSource::compare({}, known);
    EXPECT_EQ(AutomationPortSource::compare({sourcesPort(3000, QStringLiteral("deno"))}, known).size(), 1);

    // Read on the worker: the first reading has one port, every later one two.
    std::atomic<int> readings = 0;
    AutomationPortSource source([&readings] {
        QList<Shell::ListeningPorts::Port> listening{sourcesPort(8080, QStringLiteral("python3"))};
        if (readings++ > 0)
            listening.append(sourcesPort(9000, QStringLiteral("php")));
        return listening;
    });
    Reported reported;
    source.start(reported.report());
    source.poll();
    ASSERT_TRUE(eventually([&] { return !reported.events.isEmpty(); }));
    EXPECT_EQ(reported.events, (QList<AutomationEvent>{E::PortOpened{9000, QStringLiteral("php")}}));
}

TEST(AutomationSources, TheClockPlansTheEarliestRuleAndReportsItsPlannedMinute)
{
    const QTimeZone zone("Europe/Berlin");
    QDateTime now(QDate(2026, 3, 2), QTime(6, 0), zone);
    QList<AutomationRule> rules{
        AutomationRule{QUuid::createUuid(), {}, true, AutomationTrigger::Time{8, 0, {}}, {}, {AutomationAction::AllowSleep{}}, {}},
        AutomationRule{QUuid::createUuid(), {}, true, AutomationTrigger::Time{7, 30, {}}, {}, {AutomationAction::AllowSleep{}}, {}},
        AutomationRule{QUuid::createUuid(), {}, false, AutomationTrigger::Time{6, 30, {}}, {}, {AutomationAction::AllowSleep{}}, {}},
    };
    Platform::Fake::FakeSleepWatcher sleep;
    AutomationClockSource clock([&rules] { return rules; }, sleep);
    clock.setNow([&now] { return now; });
    clock.setTimeZone(zone);
    Reported reported;
    clock.start(reported.report());
    clock.replan();
    const QDateTime half(QDate(2026, 3, 2), QTime(7, 30), zone);
    EXPECT_EQ(clock.planned(), half);
    // A tick a little early reports the planned minute and plans the next.
    now = half.addMSecs(-3);
    clock.fired();
    EXPECT_EQ(reported.events, QList<AutomationEvent>{E::Clock{half}});
    EXPECT_EQ(clock.planned(), QDateTime(QDate(2026, 3, 2), QTime(8, 0), zone));
    // 61 seconds late: nothing, only the next plan.
    now = QDateTime(QDate(2026, 3, 2), QTime(8, 1, 1), zone);
    clock.fired();
    EXPECT_EQ(reported.events.size(), 1);
    EXPECT_EQ(clock.planned(), QDateTime(QDate(2026, 3, 3), QTime(7, 30), zone));
    // A wake plans again from the clock.
    now = QDateTime(QDate(2026, 3, 3), QTime(7, 45), zone);
    sleep.wake();
    EXPECT_EQ(clock.planned(), QDateTime(QDate(2026, 3, 3), QTime(8, 0), zone));
    clock.stop();
    EXPECT_FALSE(clock.planned());
}

TEST(AutomationSources, TheCoordinatorRunsTheSourcesTheEnabledRulesNeed)
{
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules(settings);
    AutomationEngine engine(std::make_unique<AutomationStore>(folder.path()), rules);
    AutomationCoordinator::Sources sources;
    auto* clock = new RecordingSource;
    auto* wake = new RecordingSource;
    sources[AutomationSource::clock].reset(clock);
    sources[AutomationSource::wake].reset(wake);
    AutomationCoordinator coordinator(engine, std::move(sources), {.onBattery = [] { return std::optional<bool>(true); }});
    coordinator.start(nullptr);
    EXPECT_TRUE(coordinator.running().empty());
    AutomationRule time{QUuid::createUuid(), {}, true, AutomationTrigger::Time{7, 0, {}}, {}, {AutomationAction::AllowSleep{}}, {}};
    engine.add(time);
    EXPECT_EQ(coordinator.running(), std::set<AutomationSource>{AutomationSource::clock});
    EXPECT_EQ(clock->starts, 1);
    time.name = QStringLiteral("Morning");
    engine.update(time);
    EXPECT_EQ(clock->starts, 1);
    EXPECT_EQ(clock->replans, 2);
    engine.add(AutomationRule{QUuid::createUuid(), {}, true, AutomationTrigger::Wake{}, {}, {AutomationAction::AllowSleep{}}, {}});
    wake->report(E::Wake{});
    EXPECT_EQ(engine.log().size(), 1);
    EXPECT_EQ(coordinator.currentState().onBattery, true);
    engine.setEnabled(false);
    EXPECT_TRUE(coordinator.running().empty());
    EXPECT_EQ(clock->stops, 1);
    EXPECT_EQ(wake->stops, 1);
    engine.setEnabled(true);
    coordinator.stop();
    EXPECT_EQ(clock->stops, 2);
    EXPECT_TRUE(coordinator.running().empty());
}

TEST(AutomationSources, WakeComesFromTheSleepWatcher)
{
    Platform::Fake::FakeSleepWatcher sleep;
    AutomationWakeSource source(sleep);
    Reported reported;
    source.start(reported.report());
    sleep.wake();
    source.stop();
    sleep.wake();
    EXPECT_EQ(reported.events, QList<AutomationEvent>{E::Wake{}});
}
