#include "Features/Battery/UI/BatteryFeature.h"

#include "Core/Services/CoreServices.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Platform/Devices/Fake/FakeBluetoothAccessories.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The launcher's control and the panel's section both reach the module's
// own service, which reads the platform's supplies.
TEST(BatteryFeature, TheLauncherAndThePanelReachItsServiceOverThePlatformsSupplies)
{
    TemporaryHome home;
    FeatureTestContext features;
    features.fakes().devices().powerSupplies().setSupplies({Platform::PowerSupply::fromUevent(
        QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_CAPACITY=64\nPOWER_SUPPLY_STATUS=Charging\n")});
    Platform::Fake::FakeBluetoothAccessories accessories;
    Features::Bluetooth::BluetoothBatteryService bluetooth(features.core().beat(), accessories, home.path() + QStringLiteral("/levels.json"));
    auto& battery = features.install<Features::Battery::BatteryFeature>(features.fakes(), features.core().beat(), bluetooth);

    const Shell::Contributions::Service* service = features.contributions().service(Shell::BackgroundService::battery);
    const Shell::Contributions::PanelSection* section = features.contributions().panelSection(Core::PanelSection::battery);
    ASSERT_TRUE(service && service->control.start && section && section->make && section->tile);
    EXPECT_EQ(section->tile().status, QStringLiteral("No battery"));
    service->control.start();
    EXPECT_TRUE(battery.service().isRunning());
    EXPECT_EQ(section->tile(), (Shell::PanelTileState{QStringLiteral("64% charging"), true, std::nullopt}));
    EXPECT_TRUE(std::unique_ptr<QWidget>(section->make()));
    service->control.stop();
    EXPECT_FALSE(battery.service().isRunning());
}

namespace {

// Keep awake as its feature would lend it.
struct BatteryKeepAwakeStandIn : Shell::KeepAwakeControl {
    bool active = false;
    std::function<void()> changed;
    bool isActive() const override { return active; }
    std::optional<int> secondsRemaining() const override { return std::nullopt; }
    void activate(std::optional<double>, bool) override { active = true; }
    void deactivate() override { active = false; }
    void toggle() override { active = !active; }
    void watch(QObject*, std::function<void()> change) override { changed = std::move(change); }
};

} // namespace

// The section ends with the cards other features add, and its home tile
// lights while the computer is kept awake, told when that changes.
TEST(BatteryFeature, TheSectionEndsWithAddedCardsAndTheTileFollowsKeepAwake)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    Platform::Fake::FakeBluetoothAccessories accessories;
    Features::Bluetooth::BluetoothBatteryService bluetooth(features.core().beat(), accessories, home.path() + QStringLiteral("/levels.json"));
    BatteryKeepAwakeStandIn keepAwake;
    features.context().services.provide<Shell::KeepAwakeControl>(keepAwake);
    features.contributions().add(Shell::Contributions::SectionCard{
        Core::PanelSection::battery, []() -> QWidget* { return new QLabel(QStringLiteral("Added card")); }});
    features.install<Features::Battery::BatteryFeature>(features.fakes(), features.core().beat(), bluetooth);
    const Shell::Contributions::PanelSection* section = features.contributions().panelSection(Core::PanelSection::battery);
    ASSERT_TRUE(section && section->make && section->tile && section->watchTile);

    const std::unique_ptr<QWidget> view(section->make());
    bool found = false;
    for (const QLabel* label : view->findChildren<QLabel*>())
        found = found || label->text() == QStringLiteral("Added card");
    EXPECT_TRUE(found);

    QObject watcher;
    int told = 0;
    section->watchTile(&watcher, [&told] { ++told; });
    ASSERT_TRUE(keepAwake.changed);
    EXPECT_EQ(section->tile(), (Shell::PanelTileState{QStringLiteral("No battery"), false, std::nullopt}));
    keepAwake.active = true;
    keepAwake.changed();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(section->tile(), (Shell::PanelTileState{QStringLiteral("Kept awake"), true, std::nullopt}));
}
