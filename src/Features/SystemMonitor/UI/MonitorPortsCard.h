#pragma once

#include "Features/Ports/ListeningPort.h"

#include <QList>
#include <QWidget>

#include <optional>

class QMessageBox;
class QVBoxLayout;

namespace Features::Ports {
class PortsService;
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
    // What the card shows, to redraw only when it changes: the readings
    // publish every few seconds whether the ports changed or not, and a
    // redraw would take the Stop button from under a pointer.
    struct Shown {
        QList<Ports::ListeningPort> ports;
        bool portsRead = false;
        quint16 firstEphemeralPort = 0;
        std::optional<QString> lastError;
        bool showingEphemeral = false;
        bool operator==(const Shown&) const = default;
    };

    void refresh();
    void rebuild();
    QWidget* portRow(const Ports::ListeningPort& port);
    QWidget* footer();
    void confirmStop(const Ports::ListeningPort& port);

    MonitorReadings& m_readings;
    const Ports::PortsService& m_ports;
    const qint32 m_ownPid;
    bool m_showingEphemeral = false;
    QMessageBox* m_confirmation = nullptr;
    std::optional<Shown> m_shown;
    QVBoxLayout* m_layout;
};

} // namespace Features::SystemMonitor
