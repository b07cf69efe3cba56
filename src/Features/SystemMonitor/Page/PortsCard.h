#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"
#include "Shell/Services/ListeningPorts.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::SystemMonitor {

// The System page's card of listening TCP ports by value: which ports show,
// how many of the ephemeral range hide behind the link, and each row's cells.
class PortsCard {
public:
    // Ports from `firstEphemeralPort` up are listed only while
    // `showingEphemeral`; they are counted whether shown or not.
    PortsCard(const QList<Shell::ListeningPorts::Port>& ports, quint16 firstEphemeralPort, bool showingEphemeral);

    const QList<Shell::ListeningPorts::Port>& visible() const { return m_visible; }
    qsizetype hiddenCount() const { return m_hiddenCount; }
    // "Show 3 in the Ephemeral Range" or "Hide the Ephemeral Range"; none
    // when there is nothing to show or hide.
    std::optional<QString> ephemeralLink() const;
    // "Reading" before the first read, "Nothing is listening." when no port
    // shows; none while rows show.
    std::optional<QString> listCaption(bool portsRead) const;

    struct Reach {
        QString text;
        MonitorTint tint;
        std::optional<QString> help;
        bool isBadge;
        bool operator==(const Reach&) const = default;
    };
    static Reach reach(std::optional<Shell::ListeningPorts::Reach> reach);

    struct StopButton {
        bool enabled;
        QString help;
        bool operator==(const StopButton&) const = default;
    };
    // Only the person's own listeners, and never this program itself.
    static StopButton stopButton(const Shell::ListeningPorts::Port& port, qint32 ownPid);

    // The service's name when known, else the program's.
    static QString title(const Shell::ListeningPorts::Port& port);
    static QString stopQuestion(const Shell::ListeningPorts::Port& port);
    static QString stopExplanation();

private:
    QList<Shell::ListeningPorts::Port> m_visible;
    qsizetype m_hiddenCount = 0;
    bool m_showingEphemeral;
};

} // namespace Features::SystemMonitor
