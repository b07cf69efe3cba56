#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

namespace Features::Network {

class NetworkDetailsCard;
class NetworkMonitor;
class ThroughputGraph;
class VPNConnectionsList;
class VPNService;
class WiFiNameAuthorization;

// The panel's Network section: the throughput card (rates, the last minute's
// graph, this session's totals, the interface and the Speed Test button),
// then the connection's details and the VPN list. It keeps no state: every
// change comes from the monitor's poll and the services' own publishing.
class NetworkSection : public QWidget {
    Q_OBJECT

public:
    NetworkSection(NetworkMonitor& monitor, VPNService& vpn, WiFiNameAuthorization& wifiName,
                   std::function<void()> onSpeedTest, QWidget* parent = nullptr);

    QWidget* readings() const { return m_readings; }
    QWidget* offLabel() const { return m_off; }
    ThroughputGraph* graph() const { return m_graph; }
    QLabel* downloadValue() const { return m_download; }
    QLabel* uploadValue() const { return m_upload; }
    QLabel* sessionReceived() const { return m_received; }
    QLabel* sessionSent() const { return m_sent; }
    QLabel* interfaceLabel() const { return m_interface; }
    QAbstractButton* speedTestButton() const { return m_speedTest; }
    NetworkDetailsCard* detailsCard() const { return m_details; }
    VPNConnectionsList* vpnList() const { return m_vpn; }

private:
    QWidget* makeThroughputCard();
    QWidget* makeReadings();
    QWidget* makeRate(const QString& symbol, const QColor& colour, QLabel*& value, const QString& label);
    void showReadings();

    NetworkMonitor& m_monitor;
    std::function<void()> m_onSpeedTest;
    QWidget* m_readings = nullptr;
    QWidget* m_off = nullptr;
    ThroughputGraph* m_graph = nullptr;
    QLabel* m_download = nullptr;
    QLabel* m_upload = nullptr;
    QLabel* m_received = nullptr;
    QLabel* m_sent = nullptr;
    QLabel* m_interface = nullptr;
    QAbstractButton* m_speedTest = nullptr;
    NetworkDetailsCard* m_details = nullptr;
    VPNConnectionsList* m_vpn = nullptr;
};

} // namespace Features::Network
