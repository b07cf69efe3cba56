#pragma once

#include "Shell/Services/ListeningPorts.h"

#include <QList>
#include <QWidget>

#include <optional>

class QMessageBox;
class QVBoxLayout;

namespace Shell {
class PortStopping;
}

namespace Features::SystemMonitor {

class MonitorReadings;

// The System page's card of listening TCP ports, with a Stop for the
// person's own listeners after a confirmation. Reads the page's readings and
// why the last stop did nothing only; redrawn whenever either changes.
class MonitorPortsCard : public QWidget {
    Q_OBJECT
public:
    MonitorPortsCard(MonitorReadings& readings, const Shell::PortStopping& stopping, qint32 ownPid,
                     QWidget* parent = nullptr);

    bool showingEphemeral() const { return m_showingEphemeral; }
    // The stop confirmation on screen, if any.
    QMessageBox* confirmation() const { return m_confirmation; }

private:
    // What the card shows, to redraw only when it changes: the readings
    // publish every few seconds whether the ports changed or not, and a
    // redraw would take the Stop button from under a pointer.
    struct Shown {
        QList<Shell::ListeningPorts::Port> ports;
        bool portsRead = false;
        quint16 firstEphemeralPort = 0;
        std::optional<QString> stopFailure;
        bool showingEphemeral = false;
        bool operator==(const Shown&) const = default;
    };

    void refresh();
    void rebuild();
    QWidget* portRow(const Shell::ListeningPorts::Port& port);
    QWidget* footer();
    void confirmStop(const Shell::ListeningPorts::Port& port);

    MonitorReadings& m_readings;
    const Shell::PortStopping& m_stopping;
    const qint32 m_ownPid;
    bool m_showingEphemeral = false;
    QMessageBox* m_confirmation = nullptr;
    std::optional<Shown> m_shown;
    QVBoxLayout* m_layout;
};

} // namespace Features::SystemMonitor
