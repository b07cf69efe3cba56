#include "Features/SystemMonitor/Page/PortsCard.h"

namespace Features::SystemMonitor {

PortsCard::PortsCard(const QList<Shell::ListeningPorts::Port>& ports, quint16 firstEphemeralPort, bool showingEphemeral)
    : m_showingEphemeral(showingEphemeral)
{
    for (const Shell::ListeningPorts::Port& port : ports) {
        const bool ephemeral = port.number >= firstEphemeralPort;
        if (ephemeral)
            ++m_hiddenCount;
        if (!ephemeral || showingEphemeral)
            m_visible.append(port);
    }
}

std::optional<QString> PortsCard::ephemeralLink() const
{
    if (m_showingEphemeral)
        return QStringLiteral("Hide the Ephemeral Range");
    if (m_hiddenCount > 0)
        return QStringLiteral("Show %1 in the Ephemeral Range").arg(m_hiddenCount);
    return std::nullopt;
}

std::optional<QString> PortsCard::listCaption(bool portsRead) const
{
    if (!portsRead)
        return QStringLiteral("Reading");
    if (m_visible.isEmpty())
        return QStringLiteral("Nothing is listening.");
    return std::nullopt;
}

PortsCard::Reach PortsCard::reach(std::optional<Shell::ListeningPorts::Reach> reach)
{
    if (!reach)
        return {QStringLiteral("—"), MonitorTint::secondary, std::nullopt, false};
    if (*reach == Shell::ListeningPorts::Reach::local)
        return {QStringLiteral("Local"), MonitorTint::secondary,
                QStringLiteral("Bound to loopback, so only this computer can connect"), true};
    return {QStringLiteral("Network"), MonitorTint::orange,
            QStringLiteral("Bound to every interface, so other devices on this network can connect"), true};
}

PortsCard::StopButton PortsCard::stopButton(const Shell::ListeningPorts::Port& port, qint32 ownPid)
{
    if (port.pid == ownPid)
        return {false, QStringLiteral("This is Tessary")};
    if (!port.isOwnedByUser)
        return {false, QStringLiteral("Owned by another user")};
    return {true, QStringLiteral("Ask it to stop")};
}

QString PortsCard::title(const Shell::ListeningPorts::Port& port)
{
    return port.service.value_or(port.program);
}

QString PortsCard::stopQuestion(const Shell::ListeningPorts::Port& port)
{
    return QStringLiteral("Stop %1 on port %2?").arg(title(port)).arg(port.number);
}

QString PortsCard::stopExplanation()
{
    return QStringLiteral("It is asked to stop, the way Ctrl+C would. Anything it has not saved is its own business, "
                          "and a server that ignores the request keeps running.");
}

} // namespace Features::SystemMonitor
