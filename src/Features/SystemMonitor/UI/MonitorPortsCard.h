#pragma once

#include <QWidget>

#include <optional>

class QMessageBox;
class QVBoxLayout;

namespace Features::Ports {
class PortsService;
struct ListeningPort;
}

namespace Features::SystemMonitor {

class MonitorReadings;

// The System page's card of listening TCP ports, with a Stop for the
// person's own listeners after a confirmation. Reads the page's readings and
// the ports service's last error only; redrawn whenever either publishes.
class MonitorPortsCard : public QWidget {
    Q_OBJECT
public:
    MonitorPortsCard(MonitorReadings& readings, const Ports::PortsService& ports, qint32 ownPid,
                     QWidget* parent = nullptr);

    bool showingEphemeral() const { return m_showingEphemeral; }
    // The stop confirmation on screen, if any.
    QMessageBox* confirmation() const { return m_confirmation; }

private:
    void rebuild();
    QWidget* portRow(const Ports::ListeningPort& port);
    QWidget* footer();
    void confirmStop(const Ports::ListeningPort& port);

    MonitorReadings& m_readings;
    const Ports::PortsService& m_ports;
    const qint32 m_ownPid;
    bool m_showingEphemeral = false;
    QMessageBox* m_confirmation = nullptr;
    QVBoxLayout* m_layout;
};

} // namespace Features::SystemMonitor
