#include "Features/Network/UI/NetworkFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/VPNService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSectionSettlement.h"
#include "Support/ContributedSteps.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"

#include <gtest/gtest.h>

// The demand starts the module's monitor and VPN list; the teardown stops both.
TEST(NetworkFeature, TheDemandAndTheTeardownDriveItsMonitorAndVPNList)
{
    FeatureTestContext features;
    auto& network = features.install<Features::Network::NetworkFeature>(features.fakes(), features.core().beat(), features.defaults());

    for (Shell::BackgroundService id : {Shell::BackgroundService::networkMonitor, Shell::BackgroundService::vpn}) {
        const Shell::Contributions::Service* service = features.contributions().service(id);
        ASSERT_TRUE(service && service->control.start);
        service->control.start();
    }
    EXPECT_TRUE(network.services().monitor().isRunning());
    EXPECT_TRUE(network.services().vpn().isRunning());
    for (const Shell::Contributions::Teardown& step : features.contributions().teardownSteps()) {
        if (step.step == Shell::TeardownStep::stopNetworkAndBatteryReaders)
            step.run();
    }
    EXPECT_FALSE(network.services().monitor().isRunning());
    EXPECT_FALSE(network.services().vpn().isRunning());
}

// "network.monitorEnabled" stored off by an earlier version turns the
// Network section off at the next launch, once.
TEST(NetworkFeature, ItsSectionCarriesTheRetiredSwitch)
{
    FeatureTestContext features;
    features.install<Features::Network::NetworkFeature>(features.fakes(), features.core().beat(), features.defaults());
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    defaults.setPanelSections(Core::PanelSectionPreference::defaults());
    store.setObject(QStringLiteral("network.monitorEnabled"), false);

    Shell::PanelSectionSettlement::foldRetiredSwitches(defaults, features.contributions());
    EXPECT_FALSE(defaults.panelSections().contains(Core::PanelSectionPreference{Core::PanelSection::network, true}));
    EXPECT_TRUE(defaults.panelSections().contains(Core::PanelSectionPreference{Core::PanelSection::network, false}));
    EXPECT_EQ(store.object(QStringLiteral("network.monitorEnabled")), Platform::SettingsValue(true));
}

// A rule connects or disconnects a VPN by its id, as last listed, only when
// it is not already so; one removed since says so by the name the rule kept.
// The editor picks from the list and takes the fresh one when it comes.
TEST(NetworkFeature, TheVPNStepsActOnAConfigurationByItsId)
{
    using Kind = Shell::AutomationStepKind;
    using State = Platform::VpnConnections::State;
    FeatureTestContext features;
    Platform::Fake::FakeVpnConnections& vpn = features.fakes().network().vpn();
    vpn.configurations = {{QStringLiteral("work-id"), QStringLiteral("Work"), true, State::disconnected},
                          {QStringLiteral("home-id"), QStringLiteral("Home"), true, State::connected}};
    features.install<Features::Network::NetworkFeature>(features.fakes(), features.core().beat(), features.defaults());
    const Shell::Contributions& contributions = features.contributions();
    const Shell::Contributions::AutomationStep* connect = contributions.automationStep(Kind::connectVPN);
    ASSERT_TRUE(connect && connect->refreshChoices);
    QObject context;
    int arrived = 0;
    connect->refreshChoices(&context, [&arrived] { ++arrived; });
    ASSERT_TRUE(eventually([&arrived] { return arrived > 0; }));
    EXPECT_EQ(contributedChoices(contributions, Kind::disconnectVPN),
              (QList<Shell::AutomationChoice>{{QStringLiteral("home-id"), QStringLiteral("Home")},
                                              {QStringLiteral("work-id"), QStringLiteral("Work")}}));

    vpn.requests.clear();
    EXPECT_TRUE(performContributedStep(contributions, Kind::connectVPN, {.id = QStringLiteral("work-id"), .name = QStringLiteral("Work")}));
    EXPECT_TRUE(performContributedStep(contributions, Kind::connectVPN, {.id = QStringLiteral("home-id"), .name = QStringLiteral("Home")}));
    EXPECT_TRUE(performContributedStep(contributions, Kind::disconnectVPN, {.id = QStringLiteral("home-id"), .name = QStringLiteral("Home")}));
    EXPECT_EQ(vpn.requests, (QStringList{QStringLiteral("start work-id"), QStringLiteral("stop home-id")}));
    const Base::Result<void> gone =
        performContributedStep(contributions, Kind::disconnectVPN, {.id = QStringLiteral("old-id"), .name = QStringLiteral("Office")});
    EXPECT_EQ(gone.error(), QStringLiteral("Office is no longer configured"));
}
