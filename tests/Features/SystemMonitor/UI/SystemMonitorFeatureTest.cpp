#include "Core/Services/CoreServices.h"
#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Network/NetworkMonitor.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Features/SystemMonitor/UI/SystemCardView.h"
#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Features/SystemMonitor/UI/SystemPageView.h"
#include "Features/SystemMonitor/UI/SystemSettingsPane.h"
#include "Features/Network/NetworkSettings.h"
#include "Core/Settings/SettingsRules.h"
#include "UI/Settings/SettingsSlider.h"
#include <QCheckBox>
#include <QSlider>
#include "Features/SystemMonitor/UI/SystemSettingsPane.h"
#include "Features/Network/NetworkSettings.h"
#include "Core/Settings/SettingsRules.h"
#include "UI/Settings/SettingsSlider.h"
#include <QCheckBox>
#include <QSlider>
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using Features::SystemMonitor::SystemMonitorFeature;
using Features::SystemMonitor::SystemMonitorSettings;

namespace {

// The module on fakes, with the services it takes from other features,
// which outlive it as they do in the application (on a beat of their own).
struct SystemMonitorFeatureTest : testing::Test {
    SystemMonitorFeature& install()
    {
        return features.install<SystemMonitorFeature>(fakes, features.core(), battery, network);
    }

    bool sensorsDemanded() const
    {
        Shell::ServiceDemandInputs inputs;
        features.contributions().service(Shell::BackgroundService::sensors)->demandInput(inputs);
        return inputs.sensorsEnabled;
    }

    QTemporaryDir folder;
    Platform::Fake::FakeBackends& fakes = Platform::Fake::FakeBackends::installed();
    Core::SharedTick othersTick;
    Features::Battery::BatteryService battery{othersTick, fakes.devices().powerSupplies(),
                                              folder.filePath(QStringLiteral("power-history.json")),
                                              [] { return QDateTime::fromSecsSinceEpoch(1'700'000'000); }};
    Features::Network::NetworkMonitor network{othersTick, fakes.network(),
                                              {[] { return 100.0; }, [] { return QDateTime(); }},
                                              [] { return false; },
                                              [] { return Features::Network::NetworkProbe::Endpoints{}; }};
    mutable FeatureTestContext features{fakes};
};

} // namespace

TEST_F(SystemMonitorFeatureTest, TheSensorsStartAtTheStoredIntervalAndTellTheDemandWhetherTheySwitchedOn)
{
    install();
    ASSERT_EQ(features.contributions().settings().size(), 1);
    EXPECT_EQ(features.contributions().settings()[0].settings,
              (QList<Core::SettingDeclaration>{{QStringLiteral("sensors.enabled")}, {QStringLiteral("sensors.pollInterval")}}));

    EXPECT_TRUE(sensorsDemanded());
    features.defaults().rules().write(SystemMonitorSettings::sensorsEnabled, false);
    EXPECT_FALSE(sensorsDemanded());

    features.defaults().rules().write(SystemMonitorSettings::sensorsPollInterval, 45.0);
    features.contributions().service(Shell::BackgroundService::sensors)->control.start();
    ASSERT_TRUE(features.core().sensors().isRunning());
    // Its samples are the only ones on the beat the composition hands out here.
    const Core::SharedTick& beat = features.core().beat();
    ASSERT_EQ(beat.subscriberCount(), 1);
    EXPECT_EQ(beat.period(), std::chrono::milliseconds(30'000));
    for (const Shell::Contributions::Teardown& step : features.contributions().teardownSteps())
        step.run();
    EXPECT_FALSE(features.core().sensors().isRunning());
}

// A card another feature adds shows below the page's own and runs only while
// the page is in view.
TEST_F(SystemMonitorFeatureTest, ThePageShowsAddedCardsRunningThemOnlyWhileInViewAndSaysWhenSensorsAreOff)
{
    QList<bool> inView;
    features.contributions().add(Shell::Contributions::PageCard{
        Shell::MainDestination::system, [] { return new QLabel(QStringLiteral("Added card")); },
        [&inView](bool shown) { inView.append(shown); }});
    install();
    features.defaults().rules().write(SystemMonitorSettings::sensorsEnabled, false);
    const Shell::Contributions::Page* page = features.contributions().page(Shell::MainDestination::system);
    ASSERT_TRUE(page && page->make && page->start && page->stop);

    const std::unique_ptr<QWidget> view(page->make().view);
    const auto* systemPage = dynamic_cast<Features::SystemMonitor::SystemPageView*>(view.get());
    ASSERT_TRUE(systemPage);
    const Features::SystemMonitor::SystemCardView* fan = systemPage->cards().last();
    ASSERT_TRUE(fan->face());
    EXPECT_EQ(fan->face()->title, QStringLiteral("Fan"));
    ASSERT_FALSE(fan->face()->captions.isEmpty());
    EXPECT_EQ(fan->face()->captions.last().text, QStringLiteral("Sensors are off in Settings"));

    bool added = false;
    for (const QLabel* label : view->findChildren<QLabel*>())
        added = added || label->text() == QStringLiteral("Added card");
    EXPECT_TRUE(added);

    page->start();
    page->stop();
    EXPECT_EQ(inView, (QList<bool>{true, false}));
}

TEST_F(SystemMonitorFeatureTest, TheSystemPaneSavesIntervalsAndRestartsOnlyWhatRuns)
{
    install();
    int reconciled = 0;
    Core::SettingsRules& rules = features.defaults().rules();
    Features::SystemMonitor::SystemSettingsPane pane({.rules = rules,
                                                      .sensors = features.core().sensors(),
                                                      .network = network,
                                                      .reconcile = [&reconciled] { ++reconciled; },
                                                      .wifiNameAllowed = [] { return true; }});
    EXPECT_TRUE(pane.sensorsSwitch()->isChecked());
    EXPECT_EQ(pane.sensorsSlider()->caption(), QStringLiteral("5s"));
    EXPECT_EQ(pane.networkSlider()->caption(), QStringLiteral("1.0s"));
    EXPECT_FALSE(pane.locationNote()) << "Linux reads the network's name without asking";

    pane.sensorsSwitch()->setChecked(false);
    EXPECT_FALSE(pane.sensorsSlider()->isEnabled());
    EXPECT_FALSE(rules.read(SystemMonitorSettings::sensorsEnabled));
    EXPECT_EQ(reconciled, 1);

    // The network monitor is not running: its interval is only saved.
    pane.networkSlider()->slider()->setValue(pane.networkSlider()->slider()->maximum());
    EXPECT_EQ(rules.read(Features::Network::NetworkSettings::pollInterval), 5.0);
    EXPECT_EQ(reconciled, 1);
    // The sensors are always stopped and the launcher asked again.
    pane.sensorsSlider()->slider()->setValue(0);
    EXPECT_EQ(rules.read(SystemMonitorSettings::sensorsPollInterval), 2.0);
    EXPECT_EQ(reconciled, 2);

    for (const auto& [key, stored, read] : {std::tuple{"sensors.pollInterval", 60.0, 30.0}, {"sensors.pollInterval", 1.0, 2.0}}) {
        features.defaults().store().setObject(QString::fromLatin1(key), Platform::SettingsValue(stored));
        EXPECT_EQ(rules.read(SystemMonitorSettings::sensorsPollInterval), read);
    }
    for (const auto& [stored, read] : {std::pair{0.2, 0.5}, {0.0, 1.0}}) {
        features.defaults().store().setObject(QStringLiteral("network.pollInterval"), Platform::SettingsValue(stored));
        EXPECT_EQ(rules.read(Features::Network::NetworkSettings::pollInterval), read);
    }

    Features::SystemMonitor::SystemSettingsPane refused(
        {.rules = rules, .sensors = features.core().sensors(), .network = network, .wifiNameAllowed = [] { return false; }});
    EXPECT_TRUE(refused.locationNote());
}

// Where a reading found no sensors, the pane does not offer to read them
// ticked, and says what the Fan card says.
TEST_F(SystemMonitorFeatureTest, TheSystemPaneSaysWhenTheComputerReportsNoSensors)
{
    fakes.hardware().sensorChip().setPresent(false);
    install();
    Core::SensorService& sensors = features.core().sensors();
    Core::SettingsRules& rules = features.defaults().rules();
    rules.write(SystemMonitorSettings::sensorsEnabled, true);
    Features::SystemMonitor::SystemSettingsPane pane({.rules = rules, .sensors = sensors, .network = network});
    EXPECT_TRUE(pane.sensorsSwitch()->isChecked()) << "nothing read yet";

    sensors.start(5);
    ASSERT_TRUE(eventually([&] { return sensors.reportsNoSensors(); }, 5000));
    EXPECT_FALSE(pane.sensorsSwitch()->isChecked());
    EXPECT_FALSE(pane.sensorsSwitch()->isEnabled());
    QStringList texts;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("This computer reports no sensors."))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(rules.read(SystemMonitorSettings::sensorsEnabled)) << "the stored choice is left as it is";
    sensors.stop();
}
