#include "Core/Beat/SharedTick.h"
#include "Features/Network/LoopbackHttpServer.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/UI/NetworkDetailsCard.h"
#include "Features/Network/UI/NetworkSection.h"
#include "Features/Network/UI/ThroughputGraph.h"
#include "Features/Network/UI/VPNConnectionsList.h"
#include "Features/Network/VPNService.h"
#include "Features/Network/WiFiNameAuthorization.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Features::Network;
using VpnConfiguration = Platform::VpnConnections::Configuration;
using VpnState = Platform::VpnConnections::State;
using VpnOutcome = Platform::VpnConnections::Outcome;

namespace {

// The texts a widget shows now, deferred deletions done.
QStringList shownTexts(const QWidget& widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->isVisibleTo(&widget))
            texts.append(label->text());
    }
    return texts;
}

class NetworkSectionTest : public ::testing::Test {
protected:
    NetworkSectionTest()
    {
        network.routes().route = Platform::DefaultRoute{"wlp2s0", QString("192.168.1.1")};
        network.interfaces().byName["wlp2s0"] = {Platform::InterfaceCounters{0, 0}, std::nullopt, QString("192.168.1.20")};
        network.dnsServers().list = {QStringLiteral("192.168.1.1"), QStringLiteral("9.9.9.9")};
        Platform::WifiReading reading;
        reading.poweredOn = true;
        reading.rssi = -58;
        reading.noise = -92;
        reading.channel = Platform::WifiReading::Channel{149, 2, 3};
        reading.transmitRateMbps = 866.7;
        reading.security = 4;
        reading.name = QByteArray("Harbour");
        network.wifi().reading = reading;
        network.wifiNameAccess().report(Platform::WifiNameAccess::Status::authorisedAlways);
        listening.listen(QHostAddress::LocalHost);
        trace.respond = [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{200, {}, "ip=203.0.113.9\n"}; };
        monitor.setProbeTimeouts(500, 500);
    }

    // One poll `seconds` after the last, with the counters moved on by these bytes.
    void poll(uint64_t received, uint64_t sent)
    {
        Platform::InterfaceCounters& counters = *network.interfaces().byName["wlp2s0"].counters;
        counters.received += received;
        counters.sent += sent;
        seconds += 1;
        monitor.sample();
    }

    QWidget* findVisibleLabel(const QWidget& in, const QString& text)
    {
        for (QLabel* label : in.findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisibleTo(&in))
                return label;
        }
        return nullptr;
    }

    Platform::Fake::FakeNetworkBackends network;
    double seconds = 100;
    QTcpServer listening;
    LoopbackHttpServer trace;
    WiFiNameAuthorization* authorisation = nullptr;
    Core::SharedTick tick;
    NetworkMonitor monitor{tick, network,
                           {[this] { return seconds; }, [] { return QDateTime::fromSecsSinceEpoch(1'700'000'000); }},
                           [this] { return authorisation && authorisation->state() == WiFiNameAuthorization::State::allowed; },
                           [this] {
                               return NetworkProbe::Endpoints{"127.0.0.1", listening.serverPort(), trace.url("/cdn-cgi/trace")};
                           }};
    WiFiNameAuthorization wifiName{network.wifiNameAccess(), [this] { monitor.refreshDetails(); }};
    VPNService vpn{tick, network.vpn(), [this] { return seconds; }};
    int speedTests = 0;
};

} // namespace

TEST_F(NetworkSectionTest, ShowsTheReadingsWhileMonitoringAndTheOffLabelOtherwise)
{
    authorisation = &wifiName;
    NetworkSection section(monitor, vpn, wifiName, [this] { ++speedTests; });
    EXPECT_FALSE(section.readings()->isVisibleTo(&section));
    EXPECT_TRUE(section.offLabel()->isVisibleTo(&section));
    EXPECT_FALSE(section.interfaceLabel()->isVisibleTo(&section));
    section.speedTestButton()->click();
    EXPECT_EQ(speedTests, 1);

    monitor.start(1);
    EXPECT_TRUE(section.readings()->isVisibleTo(&section));
    EXPECT_FALSE(section.offLabel()->isVisibleTo(&section));
    EXPECT_EQ(section.interfaceLabel()->text(), QStringLiteral("wlp2s0"));
    poll(1'234'567, 999);
    EXPECT_EQ(section.downloadValue()->text(), QStringLiteral("1.2 MB/s"));
    EXPECT_EQ(section.uploadValue()->text(), QStringLiteral("999 B/s"));
    poll(1'233'999'323, 15'000);
    EXPECT_EQ(section.uploadValue()->text(), QStringLiteral("15 KB/s"));
    EXPECT_EQ(section.sessionReceived()->text(), QStringLiteral("↓1.2 GB"));
    EXPECT_EQ(section.sessionSent()->text(), QStringLiteral("↑16 KB"));

    // The start's sample and nine polls make ten.
    for (int count = 3; count < 10; ++count) {
        EXPECT_FALSE(section.graph()->isVisibleTo(&section)) << count;
        poll(0, 0);
    }
    EXPECT_TRUE(section.graph()->isVisibleTo(&section));
    EXPECT_EQ(section.graph()->samples(), monitor.history());

    // A rate too long for its reading shrinks to 70 % and stays on one line.
    QLabel* rate = section.downloadValue();
    section.show();
    rate->resize(20, 30);
    EXPECT_EQ(rate->font().pixelSize(), 13);
    EXPECT_FALSE(rate->wordWrap());
    rate->resize(300, 30);
    EXPECT_EQ(rate->font().pixelSize(), 19);
    section.hide();

    network.routes().route.reset();
    poll(0, 0);
    EXPECT_EQ(section.interfaceLabel()->text(), QStringLiteral("No connection"));
    EXPECT_EQ(section.downloadValue()->text(), QStringLiteral("0 B/s"));

    monitor.stop();
    EXPECT_TRUE(section.offLabel()->isVisibleTo(&section));
    EXPECT_FALSE(section.interfaceLabel()->isVisibleTo(&section));
    EXPECT_TRUE(section.speedTestButton()->isEnabled());
}

TEST_F(NetworkSectionTest, TheDetailsCardFoldsItsExtrasAndRunsOneCheckOnlyWhenAsked)
{
    authorisation = &wifiName;
    monitor.start(1);
    NetworkDetailsCard card(monitor, wifiName);
    QStringList texts = shownTexts(card);
    for (const char* expected : {"Connection", "Harbour", "Excellent  -58 dBm", "192.168.1.20", "192.168.1.1", "More details"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("149  ·  5 GHz  ·  80 MHz")));
    EXPECT_EQ(card.checkButton(), nullptr);
    EXPECT_EQ(card.locationButton(), nullptr);

    card.disclosureButton()->click();
    EXPECT_TRUE(card.showsMore());
    texts = shownTexts(card);
    for (const char* expected : {"Fewer details", "-92 dBm, 34 dB margin", "149  ·  5 GHz  ·  80 MHz", "867 Mbps", "WPA2", "wlp2s0",
                                 "192.168.1.1, 9.9.9.9", "Round trip and public IP"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(card.checkStrip(), nullptr);
    EXPECT_TRUE(trace.requests.isEmpty());

    card.checkButton()->click();
    EXPECT_TRUE(monitor.isProbing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card.checkButton(), nullptr);
    ASSERT_TRUE(eventually([&] { return !monitor.isProbing(); }));
    ASSERT_NE(card.checkButton(), nullptr);
    card.checkButton()->click();
    monitor.probe();
    ASSERT_TRUE(eventually([&] { return !monitor.isProbing(); }));
    EXPECT_EQ(trace.requests.size(), 2);
    texts = shownTexts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("Public IP 203.0.113.9")));
    EXPECT_TRUE(texts.filter(QStringLiteral(" ms round trip")).size() == 1) << texts.join(u'|').toStdString();
    ASSERT_NE(card.checkStrip(), nullptr);
    EXPECT_TRUE(texts.contains(QStringLiteral("2 checks, all answered")));
    EXPECT_TRUE(card.showsMore());

    // A value wider than its row is cut in the middle, never wrapped.
    network.dnsServers().list = {QStringLiteral("2001:db8:4860:4860::8888"), QStringLiteral("2001:db8:4860:4860::8844"),
                                 QStringLiteral("2001:db8:2606:4700::1111")};
    monitor.refreshDetails();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card.resize(280, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    QStringList values;
    for (const QLabel* value : card.findChildren<QLabel*>(QStringLiteral("factValue")))
        values.append(value->text());
    const QStringList cut = values.filter(QStringLiteral("…"));
    ASSERT_EQ(cut.size(), 1) << values.join(u'|').toStdString();
    EXPECT_TRUE(cut.first().startsWith(QStringLiteral("2001:db8:4860")));
    EXPECT_TRUE(cut.first().endsWith(QStringLiteral("::1111")));
    EXPECT_LE(card.width(), 280);
}

TEST_F(NetworkSectionTest, AWithheldNameShowsTheNoteWhoseButtonAsksByTheStateWhenPressed)
{
    authorisation = &wifiName;
    network.wifiNameAccess().current = Platform::WifiNameAccess::Status::notDetermined;
    WiFiNameAuthorization undecided{network.wifiNameAccess(), [this] { monitor.refreshDetails(); }};
    authorisation = &undecided;
    monitor.start(1);
    NetworkDetailsCard card(monitor, undecided);
    QStringList texts = shownTexts(card);
    EXPECT_FALSE(texts.contains(QStringLiteral("Harbour")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Excellent  -58 dBm")));
    ASSERT_NE(card.locationButton(), nullptr);
    EXPECT_EQ(card.locationButton()->text(), QStringLiteral("Allow"));
    card.locationButton()->click();
    EXPECT_EQ(network.wifiNameAccess().requests, 1);

    // Granted: the authorisation re-reads the details and the name shows.
    network.wifiNameAccess().report(Platform::WifiNameAccess::Status::authorisedAlways);
    texts = shownTexts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("Harbour")));
    EXPECT_EQ(card.locationButton(), nullptr);
}

TEST_F(NetworkSectionTest, TheVPNListSwitchesByStatusAndKeepsTheLastFailureUntilASuccess)
{
    VPNConnectionsList list(vpn);
    QStringList texts = shownTexts(list);
    for (const char* expected : {"VPN", "No VPN configured in the desktop's Settings"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(list.settingsButton()->text(), QStringLiteral("VPN settings"));
    EXPECT_FALSE(list.errorLabel()->isVisibleTo(&list));
    list.settingsButton()->click();
    EXPECT_EQ(network.vpn().settingsOpened, 1);

    // Without NetworkManager there is no list, which is said as such, and no
    // settings program means no button that would open nothing.
    network.vpn().unavailable = QStringLiteral("NetworkManager is not running, so no VPN can be listed.");
    network.vpn().hasSettingsProgram = false;
    vpn.refresh();
    ASSERT_TRUE(eventually([&] { return vpn.unavailableReason().has_value(); }));
    VPNConnectionsList bare(vpn);
    texts = shownTexts(bare);
    EXPECT_TRUE(texts.contains(QStringLiteral("NetworkManager is not running, so no VPN can be listed.")));
    EXPECT_FALSE(texts.contains(QStringLiteral("No VPN configured in the desktop's Settings")));
    EXPECT_FALSE(bare.settingsButton()->isVisibleTo(&bare));
    network.vpn().unavailable.reset();

    network.vpn().configurations = {VpnConfiguration{"home", "Home", true, VpnState::connected},
                                    VpnConfiguration{"lab", "Lab", false, VpnState::disconnected},
                                    VpnConfiguration{"office", "Office", true, VpnState::disconnected},
                                    VpnConfiguration{"relay", "Relay", true, VpnState::connecting}};
    vpn.refresh();
    ASSERT_TRUE(eventually([&] { return vpn.connections().size() == 4; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QAbstractButton*> switches = list.switches();
    ASSERT_EQ(switches.size(), 4);
    EXPECT_TRUE(switches[0]->isChecked() && switches[0]->isEnabled());
    EXPECT_TRUE(!switches[1]->isChecked() && !switches[1]->isEnabled());
    EXPECT_TRUE(switches[3]->isChecked() && !switches[3]->isEnabled());
    EXPECT_EQ(switches[0]->accessibleName(), QStringLiteral("Home"));
    texts = shownTexts(list);
    for (const char* expected : {"Connected", "Inactive in the desktop's Settings", "Not connected", "Connecting"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;

    // The status decides what a flip asks for, and the switch waits for the service.
    switches[0]->click();
    EXPECT_TRUE(switches[0]->isChecked());
    network.vpn().startOutcomes["office"] = VpnOutcome::failed;
    switches[2]->click();
    EXPECT_FALSE(switches[2]->isChecked());
    EXPECT_EQ(network.vpn().requests, (QStringList{"stop home", "start office"}));
    ASSERT_TRUE(eventually([&] { return vpn.lastError().has_value(); }));
    EXPECT_TRUE(list.errorLabel()->isVisibleTo(&list));
    EXPECT_EQ(list.errorLabel()->text(), QStringLiteral("Could not start Office"));

    network.vpn().startOutcomes.remove("office");
    list.switches()[2]->click();
    ASSERT_TRUE(eventually([&] { return !vpn.lastError().has_value(); }));
    EXPECT_FALSE(list.errorLabel()->isVisibleTo(&list));
}

TEST_F(NetworkSectionTest, EveryCardFilledForScreenshots)
{
    authorisation = &wifiName;
    network.vpn().configurations = {VpnConfiguration{"home", "Home", true, VpnState::connected},
                                    VpnConfiguration{"office", "Office", true, VpnState::connecting},
                                    VpnConfiguration{"lab", "Lab", false, VpnState::disconnected}};
    network.vpn().startOutcomes["lab"] = VpnOutcome::failed;
    vpn.refresh();
    ASSERT_TRUE(eventually([&] { return vpn.connections().size() == 3; }));
    vpn.connect(vpn.connections().at(1));
    ASSERT_TRUE(eventually([&] { return vpn.lastError().has_value(); }));
    monitor.start(1);
    for (int step = 0; step < 59; ++step)
        poll(uint64_t(400'000 + 300'000 * ((step * 7) % 5) + (step == 40 ? 2'500'000 : 0)), uint64_t(60'000 + 20'000 * (step % 3)));
    monitor.probe();
    ASSERT_TRUE(eventually([&] { return !monitor.isProbing(); }));

    NetworkSection section(monitor, vpn, wifiName, [] {});
    section.detailsCard()->disclosureButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    section.resize(340, section.sizeHint().height());
    EXPECT_TRUE(section.graph()->isVisibleTo(&section));
    EXPECT_NE(section.detailsCard()->checkStrip(), nullptr);
    EXPECT_EQ(section.vpnList()->switches().size(), 3);
    shownPicture(section, QSize(), QStringLiteral("network-section.png"));
}
