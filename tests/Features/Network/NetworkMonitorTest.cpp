#include "Core/Beat/SharedTick.h"
#include "Features/Network/LoopbackHttpServer.h"
#include "Features/Network/NetworkMonitor.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Features::Network;
using Platform::InterfaceCounters;

namespace {

class NetworkMonitorTest : public ::testing::Test {
protected:
    NetworkMonitorTest()
    {
        network.routes().route = Platform::DefaultRoute{"eth0", QString("10.0.0.1")};
        network.interfaces().byName["eth0"].counters = InterfaceCounters{0, 0};
        listening.listen(QHostAddress::LocalHost);
        monitor.setProbeTimeouts(500, 500);
    }

    void countersAt(uint64_t received, uint64_t sent, double at)
    {
        network.interfaces().byName["eth0"].counters = InterfaceCounters{received, sent};
        seconds = at;
    }

    Platform::Fake::FakeNetworkBackends network;
    double seconds = 100;
    bool nameAllowed = false;
    QTcpServer listening;
    LoopbackHttpServer trace;
    Core::SharedTick tick;
    NetworkMonitor monitor{tick, network,
                           {[this] { return seconds; }, [] { return QDateTime::fromSecsSinceEpoch(1'700'000'000); }},
                           [this] { return nameAllowed; },
                           [this] {
                               return NetworkProbe::Endpoints{"127.0.0.1", listening.serverPort(), trace.url("/cdn-cgi/trace")};
                           }};
};

} // namespace

TEST_F(NetworkMonitorTest, SamplesRatesAndTotalsAndKeepsTheTotalsAcrossAStop)
{
    monitor.start(1);
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_EQ(monitor.interfaceName(), QString("eth0"));
    EXPECT_EQ(monitor.history(), QList<NetworkSample>{NetworkSample{}});

    countersAt(3000, 1000, 101);
    monitor.sample();
    EXPECT_EQ(monitor.downloadBytesPerSecond(), 3000);
    EXPECT_EQ(monitor.uploadBytesPerSecond(), 1000);
    EXPECT_EQ(monitor.sessionReceived(), 3000u);

    network.routes().route = Platform::DefaultRoute{"wlan0", std::nullopt};
    network.interfaces().byName["wlan0"].counters = InterfaceCounters{900'000, 900'000};
    seconds = 102;
    monitor.sample();
    EXPECT_EQ(monitor.downloadBytesPerSecond(), 0);
    EXPECT_EQ(monitor.sessionReceived(), 3000u);

    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_TRUE(monitor.history().isEmpty());
    EXPECT_EQ(monitor.interfaceName(), std::nullopt);
    EXPECT_EQ(monitor.details(), NetworkDetails::empty());
    EXPECT_EQ(monitor.sessionReceived(), 3000u);
    EXPECT_EQ(monitor.sessionSent(), 1000u);
}

TEST_F(NetworkMonitorTest, KeepsTheNewestSixtyPointsAndRepublishesDetailsOnlyWhenTheyChange)
{
    monitor.start(1);
    QSignalSpy details(&monitor, &NetworkMonitor::detailsChanged);
    for (int i = 1; i <= 100; ++i) {
        countersAt(uint64_t(i) * 1000, 0, 100 + i);
        monitor.sample();
    }
    ASSERT_EQ(monitor.history().size(), NetworkMonitor::historyLength);
    EXPECT_EQ(monitor.history().last(), (NetworkSample{1000, 0}));
    EXPECT_EQ(details.count(), 0);

    network.dnsServers().list = {"9.9.9.9"};
    monitor.sample();
    EXPECT_EQ(details.count(), 1);
    EXPECT_EQ(monitor.details().dnsServers, QStringList{"9.9.9.9"});
}

TEST_F(NetworkMonitorTest, AsksForTheWifiNameOnlyWhileItIsAllowed)
{
    Platform::WifiReading reading;
    reading.poweredOn = true;
    reading.rssi = -60;
    reading.name = QByteArray("Home");
    network.wifi().reading = reading;
    monitor.refreshDetails();
    ASSERT_TRUE(monitor.details().wifi);
    EXPECT_EQ(monitor.details().wifi->name, std::nullopt);
    EXPECT_FALSE(network.wifi().lastAskedForName);

    nameAllowed = true;
    monitor.refreshDetails();
    EXPECT_EQ(monitor.details().wifi->name, QString("Home"));
}

TEST_F(NetworkMonitorTest, ACheckRecordsReachabilityAndOnlyOneRunsAtATime)
{
    trace.respond = [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{200, {}, "ip=203.0.113.9\n"}; };
    monitor.probe();
    monitor.probe();
    EXPECT_TRUE(monitor.isProbing());
    ASSERT_TRUE(eventually([&] { return !monitor.isProbing(); }));
    ASSERT_TRUE(monitor.probeResult());
    EXPECT_TRUE(monitor.probeResult()->latency);
    EXPECT_EQ(monitor.probeResult()->publicIP, QString("203.0.113.9"));
    EXPECT_EQ(monitor.probeResult()->failure, std::nullopt);
    EXPECT_EQ(trace.requests.size(), 1);

    listening.close();
    trace.respond = [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{404, {}, "ip=203.0.113.9\n"}; };
    monitor.probe();
    ASSERT_TRUE(eventually([&] { return !monitor.isProbing(); }));
    EXPECT_EQ(*monitor.probeResult(), (NetworkProbeResult{std::nullopt, std::nullopt, std::nullopt, QString("Nothing answered")}));
    EXPECT_EQ(monitor.connectivity().summary(), QString("1 of 2 did not answer"));
}
