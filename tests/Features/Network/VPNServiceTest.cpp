#include "Core/Beat/SharedTick.h"
#include "Features/Network/VPNService.h"
#include "Platform/Network/Fake/FakeVpnConnections.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Features::Network;
using VpnConfiguration = Platform::VpnConnections::Configuration;
using VpnState = Platform::VpnConnections::State;
using VpnOutcome = Platform::VpnConnections::Outcome;

namespace {

class VPNServiceTest : public ::testing::Test {
protected:
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    Platform::Fake::FakeVpnConnections vpn;
    double seconds = 1000;
    Core::SharedTick tick;
    VPNService service{tick, vpn, [this] { return seconds; }};
};

} // namespace

TEST_F(VPNServiceTest, ListsEveryConfigurationSortedByNameIgnoringCase)
{
    vpn.configurations = {VpnConfiguration{"b", "office", true, VpnState::connected}, VpnConfiguration{"c", "", false, VpnState::disconnected},
                          VpnConfiguration{"a", "Office", true, VpnState::connecting}, VpnConfiguration{"d", "Home", true, VpnState::unavailable}};
    service.refresh();
    ASSERT_TRUE(eventually([&] { return !service.connections().isEmpty(); }));
    EXPECT_EQ(service.connections(), (QList<VPNConnection>{{"c", "c", false, VPNConnection::Status::disconnected},
                                                           {"d", "Home", true, VPNConnection::Status::unavailable},
                                                           {"b", "office", true, VPNConnection::Status::connected},
                                                           {"a", "Office", true, VPNConnection::Status::connecting}}));
}

TEST_F(VPNServiceTest, OnlyTheLatestReadIsPublished)
{
    vpn.configurations = {VpnConfiguration{"old", "Old"}};
    service.refresh();
    vpn.configurations = {VpnConfiguration{"new", "New"}};
    service.refresh();
    int published = 0;
    QObject::connect(&service, &VPNService::connectionsChanged, [&] { ++published; });
    settle();
    EXPECT_EQ(published, 1);
    ASSERT_EQ(service.connections().size(), 1);
    EXPECT_EQ(service.connections().first().serviceID, "new");
}

TEST_F(VPNServiceTest, AnAcceptedRequestClearsTheErrorAndPollsEverySecondForTwentySeconds)
{
    const VPNConnection office{"a", "Office"};
    vpn.startOutcomes["a"] = VpnOutcome::unavailable;
    service.connect(office);
    settle();
    EXPECT_EQ(service.lastError(), QString("Office is not available"));

    vpn.startOutcomes["a"] = VpnOutcome::failed;
    service.connect(office);
    settle();
    EXPECT_EQ(service.lastError(), QString("Could not start Office"));

    vpn.stopOutcomes["a"] = VpnOutcome::failed;
    service.disconnect(office);
    settle();
    EXPECT_EQ(service.lastError(), QString("Could not stop Office"));

    vpn.stopOutcomes["a"] = VpnOutcome::unavailable;
    service.disconnect(office);
    settle();
    EXPECT_EQ(service.lastError(), QString("Office is not available"));

    vpn.startOutcomes["a"] = VpnOutcome::accepted;
    const int readsBefore = vpn.reads;
    service.connect(office);
    settle();
    EXPECT_EQ(service.lastError(), std::nullopt);
    EXPECT_EQ(vpn.reads, readsBefore + 1);
    EXPECT_EQ(vpn.requests, (QStringList{"start a", "start a", "stop a", "stop a", "start a"}));

    auto readsOverTicks = [&](int ticks) {
        const int before = vpn.reads;
        for (int i = 0; i < ticks; ++i) {
            seconds += 1;
            service.tick(3);
        }
        return vpn.reads - before;
    };
    EXPECT_EQ(readsOverTicks(19), 19);
    EXPECT_EQ(readsOverTicks(9), 3);
}

TEST_F(VPNServiceTest, StartingTwiceLeavesOneTickerAndStopEndsIt)
{
    service.start(3);
    service.start(3);
    EXPECT_TRUE(service.isRunning());
    EXPECT_EQ(tick.subscriberCount(), 1);
    EXPECT_EQ(tick.period(), std::chrono::seconds(1));
    service.stop();
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(tick.subscriberCount(), 0);
    EXPECT_FALSE(tick.isRunning());
    service.openSystemSettings();
    EXPECT_EQ(vpn.settingsOpened, 1);
}
