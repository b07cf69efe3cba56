#include "Features/Alerts/UI/AlertsFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Alerts/AlertCoordinator.h"
#include "Features/Alerts/Health/HealthCheck.h"
#include "Features/Battery/UI/BatteryFeature.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/Storage/UI/StorageFeature.h"
#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Features/SystemMonitor/UI/SystemCardView.h"
#include "Features/SystemMonitor/UI/SystemPageView.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Hardware/HwmonSensorChip.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/FileTree.h"
#include "Support/OpenedUrls.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The alerts module with the features it reads, installed as the feature list
// orders them.
struct AlertsRig {
    explicit AlertsRig(FeatureTestContext& features)
        : platform(features.fakes())
        , beat(features.core().beat())
        , storage(features.install<Features::Storage::StorageFeature>(platform))
        , bluetooth(features.install<Features::Bluetooth::BluetoothFeature>(platform, beat))
        , battery(features.install<Features::Battery::BatteryFeature>(platform, beat, bluetooth.service()))
        , network(features.install<Features::Network::NetworkFeature>(platform, beat, features.defaults()))
        , monitor(features.install<Features::SystemMonitor::SystemMonitorFeature>(
              platform, features.core(), battery.service(), network.services().monitor()))
        , alerts(features.install<Features::Alerts::AlertsFeature>(
              platform, beat, features.defaults(),
              Features::Alerts::AlertsFeature::Sources{bluetooth.service(), features.core().systemMonitor(), features.core().sensors(),
                                                       network.services().vpn(),
                                                       [&storage = storage] { return storage.storageIfMade(); }}))
    {
    }

    Platform::Backends& platform;
    Core::SharedTick& beat;
    Features::Storage::StorageFeature& storage;
    Features::Bluetooth::BluetoothFeature& bluetooth;
    Features::Battery::BatteryFeature& battery;
    Features::Network::NetworkFeature& network;
    Features::SystemMonitor::SystemMonitorFeature& monitor;
    Features::Alerts::AlertsFeature& alerts;
};

} // namespace

// The module as the feature list makes it: the sampler between launch and
// teardown, and the Health Check page running the check at each entry.
TEST(AlertsComposition, TheSamplerRunsFromLaunchToTeardownAndThePageChecksOnEntry)
{
    TemporaryHome home;
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", config.path().toUtf8());
    environment.set("XDG_CONFIG_DIRS", config.filePath(QStringLiteral("system")).toUtf8());
    OpenedUrls opened(QStringLiteral("file"));
    FeatureTestContext features;
    const AlertsRig rig(features);
    Features::Alerts::AlertsFeature& alerts = rig.alerts;

    const Shell::Contributions& contributions = features.contributions();
    for (const auto& launch : contributions.launchSteps()) {
        if (launch.step == Shell::LaunchStep::startAlertSampler)
            launch.run();
    }
    EXPECT_TRUE(alerts.coordinator().isRunning());
    for (const auto& teardown : contributions.teardownSteps()) {
        if (teardown.step == Shell::TeardownStep::stopAlertsAndReadoutTimer)
            teardown.run();
    }
    EXPECT_FALSE(alerts.coordinator().isRunning());

    const Shell::Contributions::Page* page = contributions.page(Shell::MainDestination::health);
    ASSERT_TRUE(page && page->make && page->start);
    const Shell::MainPage made = page->make();
    std::unique_ptr<QWidget> view(made.view);
    ASSERT_EQ(made.toolbarItems.size(), 1);
    page->start();
    EXPECT_TRUE(alerts.healthCheck().isRunning());
    ASSERT_TRUE(eventually([&] { return alerts.healthCheck().report().has_value(); }, 10000));
    EXPECT_EQ(alerts.healthCheck().report()->findings.size(), 8);

    // The startup row opens the person's autostart folder, made private.
    const QString autostart = config.filePath(QStringLiteral("autostart"));
    ASSERT_FALSE(QFileInfo::exists(autostart));
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Open Autostart Folder"))
            button->click();
    }
    EXPECT_EQ(QFileInfo(autostart).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_TRUE(QFileInfo(autostart).isDir());
    EXPECT_EQ(opened.urls, QList{QUrl::fromLocalFile(autostart)});
}

// On a computer whose sysfs has no hwmon, the Fan card and the health check
// say that it reports no sensors, and the machine card's button runs a check
// from the first moment.
TEST(AlertsComposition, WithoutSensorsTheFanCardAndTheCheckSaySoAndTheMachineCardRunsTheCheck)
{
    TemporaryHome home;
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", config.path().toUtf8());
    FeatureTestContext features;
    FileTree sysfs;
    sysfs.write(QStringLiteral("class/power_supply/AC/online"), "1\n");
    Platform::Linux::HwmonSensorChip hwmon(sysfs.filePath(QStringLiteral("class/hwmon")));
    Platform::Fake::FakeSensorChip& chip = features.fakes().hardware().sensorChip();
    chip.setPresent(hwmon.isPresent());
    chip.setAnswer([&hwmon](const QByteArray& request) { return hwmon.call(request); });

    const AlertsRig rig(features);
    Features::Alerts::AlertsFeature& alerts = rig.alerts;
    features.defaults().rules().write(Features::SystemMonitor::SystemMonitorSettings::sensorsEnabled, true);
    const Shell::Contributions& contributions = features.contributions();
    int published = 0;
    QObject::connect(&features.core().sensors(), &Core::SensorService::changed, [&published] { ++published; });
    contributions.service(Shell::BackgroundService::sensors)->control.start();
    // The start's own change, then the first poll's.
    ASSERT_TRUE(eventually([&] { return published >= 2; }, 5000));

    const Shell::Contributions::Page* page = contributions.page(Shell::MainDestination::system);
    ASSERT_TRUE(page && page->make);
    const std::unique_ptr<QWidget> view(page->make().view);
    const auto* systemPage = dynamic_cast<Features::SystemMonitor::SystemPageView*>(view.get());
    ASSERT_TRUE(systemPage);
    const auto fanCaptions = [&] {
        QStringList texts;
        for (const auto& caption : systemPage->cards().last()->face()->captions)
            texts.append(caption.text);
        return texts;
    };
    EXPECT_EQ(fanCaptions(), QStringList{QStringLiteral("This computer reports no sensors.")});

    const auto runButton = [&]() -> QPushButton* {
        for (QPushButton* button : systemPage->cards().first()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Run Health Check") || button->text() == QStringLiteral("Check Again"))
                return button;
        }
        return nullptr;
    };
    ASSERT_TRUE(runButton());
    EXPECT_EQ(runButton()->text(), QStringLiteral("Run Health Check"));
    ASSERT_TRUE(runButton()->isEnabled()) << "a fresh start has no report yet, and the button runs the first";
    runButton()->click();
    EXPECT_TRUE(alerts.healthCheck().isRunning());
    ASSERT_TRUE(eventually([&] { return alerts.healthCheck().report().has_value(); }, 10000));
    QString sensorsDetail;
    for (const Features::Alerts::HealthFinding& finding : alerts.healthCheck().report()->findings) {
        if (finding.id == QStringLiteral("sensors"))
            sensorsDetail = finding.detail;
    }
    EXPECT_EQ(sensorsDetail, QStringLiteral("This computer reports no sensors."));
    ASSERT_TRUE(eventually([&] { return runButton() && runButton()->text() == QStringLiteral("Check Again"); }, 5000));
    EXPECT_TRUE(systemPage->cards().first()->face()->badge.has_value());

    // The Notifications pane's battery and temperature rows say what this
    // computer lacks, as the Fan card does, rather than "Not being measured".
    for (const auto& launch : contributions.launchSteps()) {
        if (launch.step == Shell::LaunchStep::startAlertSampler)
            launch.run();
    }
    const Shell::Contributions::SettingsPane* pane = contributions.settingsPane(Shell::SettingsPane::alerts);
    ASSERT_TRUE(pane && pane->make);
    const std::unique_ptr<QWidget> alertsPane(pane->make());
    const auto says = [&](const QString& sentence) {
        for (const QLabel* label : alertsPane->findChildren<QLabel*>()) {
            if (label->text() == sentence)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(eventually([&] { return says(QStringLiteral("No battery in this computer")); }));
    EXPECT_TRUE(says(QStringLiteral("This computer reports no sensors")));
}
