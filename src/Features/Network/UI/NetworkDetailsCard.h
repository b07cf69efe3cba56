#pragma once

#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace Features::Network {

class NetworkMonitor;
class WiFiNameAuthorization;

// The connection's facts: the Wi-Fi name and signal, the addresses, and
// behind "More details" the link's particulars, the interface, the DNS
// servers, the round-trip and public-address check and the past checks. The
// check runs only when the person presses "Check". Rebuilt whenever the
// monitor or the name's permission publishes; the disclosure starts closed.
class NetworkDetailsCard : public QWidget {
    Q_OBJECT

public:
    NetworkDetailsCard(NetworkMonitor& monitor, WiFiNameAuthorization& wifiName, QWidget* parent = nullptr);

    bool showsMore() const { return m_showsMore; }
    QAbstractButton* disclosureButton() const { return m_disclosure; }
    // Nothing while a check runs or the facts are folded away.
    QAbstractButton* checkButton() const { return m_check; }
    QAbstractButton* locationButton() const { return m_location; }
    QWidget* checkStrip() const { return m_strip; }

private:
    void rebuild();
    void addWifi(QVBoxLayout* column);
    void addMore(QVBoxLayout* column);
    QWidget* makeCheckRow();
    QWidget* makeStrip();

    NetworkMonitor& m_monitor;
    WiFiNameAuthorization& m_wifiName;
    QWidget* m_content = nullptr;
    bool m_showsMore = false;
    QAbstractButton* m_disclosure = nullptr;
    QAbstractButton* m_check = nullptr;
    QAbstractButton* m_location = nullptr;
    QWidget* m_strip = nullptr;
};

} // namespace Features::Network
