#include "Features/Alerts/UI/AlertsFeature.h"

#include "Core/Services/CoreServices.h"
#include "Features/Alerts/AlertCoordinator.h"
#include "Features/Alerts/Health/HealthCheck.h"
#include "Features/Battery/UI/BatteryFeature.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/Storage/UI/StorageFeature.h"
#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/OpenedUrls.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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
    Platform::Backends& platform = features.fakes();
    Core::SharedTick& beat = features.core().beat();
    auto& storage = features.install<Features::Storage::StorageFeature>(platform);
    auto& bluetooth = features.install<Features::Bluetooth::BluetoothFeature>(platform, beat);
    auto& battery = features.install<Features::Battery::BatteryFeature>(platform, beat, bluetooth.service());
    auto& network = features.install<Features::Network::NetworkFeature>(platform, beat, features.defaults());
    auto& monitor = features.install<Features::SystemMonitor::SystemMonitorFeature>(
        platform, features.core(), battery.service(), network.services().monitor());
    auto& alerts = features.install<Features::Alerts::AlertsFeature>(
        platform, beat, features.defaults(),
        Features::Alerts::AlertsFeature::Sources{bluetooth.service(), monitor.monitor(), monitor.sensors(),
                                                 network.services().vpn(),
                                                 [&storage] { return storage.storageIfMade(); }});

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
