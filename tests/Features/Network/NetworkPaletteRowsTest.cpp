#include "Core/Beat/SharedTick.h"
#include "Features/Network/NetworkPaletteRows.h"
#include "Features/Network/VPNService.h"

#include "Platform/Network/Fake/FakeVpnConnections.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Network::NetworkPaletteRows;
using Features::Network::VPNConnection;
using VpnStatus = VPNConnection::Status;

TEST(NetworkPaletteRows, EachVpnRowReadsAndActsByItsStatusWhenMade)
{
    const struct {
        VpnStatus status;
        const char* title;
        const char* subtitle;
        const char* symbol;
        std::optional<QString> requirement;
        const char* runs;
    } cases[] = {
        {VpnStatus::connected, "Disconnect VPN: Office", "Connected", "lock.open", std::nullopt, "disconnect"},
        {VpnStatus::connecting, "Connect VPN: Office", "Not connected", "lock", QStringLiteral("Still connecting"), "disconnect"},
        {VpnStatus::disconnecting, "Connect VPN: Office", "Not connected", "lock", QStringLiteral("Still disconnecting"), "connect"},
        {VpnStatus::disconnected, "Connect VPN: Office", "Not connected", "lock", std::nullopt, "connect"},
        {VpnStatus::unavailable, "Connect VPN: Office", "Not connected", "lock", std::nullopt, "connect"},
    };
    for (const auto& test : cases) {
        QStringList ran;
        const NetworkPaletteRows::Hooks hooks{
            .connect = [&ran](const VPNConnection& vpn) { ran << QStringLiteral("connect ") + vpn.serviceID; },
            .disconnect = [&ran](const VPNConnection& vpn) { ran << QStringLiteral("disconnect ") + vpn.serviceID; },
        };
        const Shell::Action row = NetworkPaletteRows::vpnRow({QStringLiteral("nm-office"), QStringLiteral("Office"), true, test.status}, hooks);
        EXPECT_EQ(row.id(), QStringLiteral("network.vpn.nm-office"));
        EXPECT_EQ(row.title(), QString::fromLatin1(test.title));
        EXPECT_EQ(row.subtitle(), QString::fromLatin1(test.subtitle));
        EXPECT_EQ(row.symbol(), QString::fromLatin1(test.symbol));
        EXPECT_EQ(row.requirement(), test.requirement);
        EXPECT_EQ(row.keywords(), (QStringList{"vpn", "tunnel", "office"}));
        EXPECT_EQ(row.group(), QStringLiteral("Network"));
        row.run()();
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(test.runs) + QStringLiteral(" nm-office")}) << test.title;
    }
}

TEST(NetworkPaletteRows, TheOpeningNeverWaitsForTheVpnListAndItsReadBringsTheRowsLate)
{
    Platform::Fake::FakeVpnConnections system;
    system.configurations = {{QStringLiteral("home"), QStringLiteral("Home"), true, Platform::VpnConnections::State::connected}};
    Core::SharedTick tick;
    Features::Network::VPNService vpn(tick, system, [] { return 0.0; });
    int speedTests = 0;
    const auto source = NetworkPaletteRows::source(vpn, [&speedTests] { ++speedTests; });

    const QList<Shell::Action> opened = source->rows({});
    ASSERT_EQ(opened.size(), 1) << "only what the service held: nothing yet";
    EXPECT_EQ(opened.first().id(), QStringLiteral("network.speedTest"));
    EXPECT_EQ(opened.first().title(), QStringLiteral("Open Speed Test"));
    opened.first().run()();
    EXPECT_EQ(speedTests, 1);
    EXPECT_EQ(system.reads, 0);

    std::optional<QList<Shell::Action>> late;
    source->lateRows({}, [&late](const QList<Shell::Action>& rows) { late = rows; });
    EXPECT_EQ(system.reads, 1) << "the read is started";
    ASSERT_TRUE(eventually([&] { return late.has_value(); }));
    ASSERT_EQ(late->size(), 1);
    EXPECT_EQ(late->first().title(), QStringLiteral("Disconnect VPN: Home"));
    // The list the panel shows was refreshed too.
    EXPECT_EQ(vpn.connections().size(), 1);

    late->first().run()();
    EXPECT_EQ(system.requests, QStringList{"stop home"});
    EXPECT_EQ(source->rows({}).size(), 2);
}
