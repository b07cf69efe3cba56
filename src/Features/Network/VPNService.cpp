#include "Features/Network/VPNService.h"

#include "Base/Log/Log.h"
#include "Core/Beat/SharedTick.h"
#include "Platform/Network/Connections/VpnConnections.h"

#include <algorithm>
#include <cmath>

namespace Features::Network {

namespace {

VPNConnection::Status vpnStatusOf(Platform::VpnConnections::State state)
{
    using State = Platform::VpnConnections::State;
    switch (state) {
    case State::disconnected: return VPNConnection::Status::disconnected;
    case State::connecting: return VPNConnection::Status::connecting;
    case State::connected: return VPNConnection::Status::connected;
    case State::disconnecting: return VPNConnection::Status::disconnecting;
    case State::unavailable: break;
    }
    return VPNConnection::Status::unavailable;
}

} // namespace

VPNService::VPNService(Core::SharedTick& tick, Platform::VpnConnections& vpn, std::function<double()> monotonicSeconds,
                       QObject* parent)
    : QObject(parent), m_tick(tick), m_vpn(vpn), m_monotonicSeconds(std::move(monotonicSeconds))
{
}

VPNService::~VPNService() = default;

QList<VPNConnection> VPNService::sorted(QList<VPNConnection> connections)
{
    std::stable_sort(connections.begin(), connections.end(), [](const VPNConnection& a, const VPNConnection& b) {
        return QString::localeAwareCompare(a.name.toCaseFolded(), b.name.toCaseFolded()) < 0;
    });
    return connections;
}

void VPNService::start(double interval)
{
    m_beat.reset();
    refresh();
    // Each second, on the beat the readouts share: quick polling after a start or stop needs it.
    m_beat = m_tick.subscribe(std::chrono::seconds(1), [this, interval] { tick(interval); });
}

void VPNService::stop()
{
    m_beat.reset();
}

void VPNService::refresh()
{
    const quint64 generation = ++m_readGeneration;
    m_vpn.read(this, [this, generation](const QList<Platform::VpnConnections::Configuration>& configurations) {
        if (generation != m_readGeneration)
            return;
        QList<VPNConnection> connections;
        for (const auto& configuration : configurations) {
            connections.append(VPNConnection{configuration.serviceID,
                                             configuration.name.isEmpty() ? configuration.serviceID : configuration.name,
                                             configuration.isEnabled, vpnStatusOf(configuration.state)});
        }
        m_connections = sorted(std::move(connections));
        m_unavailable = m_vpn.unavailableReason();
        emit connectionsChanged();
    });
}

void VPNService::tick(double slowInterval)
{
    ++m_tickCount;
    if (m_quickPollUntil && *m_quickPollUntil > m_monotonicSeconds())
        return refresh();
    const qint64 period = qint64(slowInterval);
    const bool due = period == 0 ? m_tickCount == 0 : m_tickCount % period == 0;
    if (due)
        refresh();
}

void VPNService::beginQuickPolling()
{
    m_quickPollUntil = m_monotonicSeconds() + quickPollSeconds;
    refresh();
}

void VPNService::connect(const VPNConnection& connection)
{
    m_vpn.start(connection.serviceID, this, [this, name = connection.name](Platform::VpnConnections::Outcome outcome) {
        using Outcome = Platform::VpnConnections::Outcome;
        if (outcome == Outcome::unavailable)
            return setLastError(name + QStringLiteral(" is not available"));
        if (outcome == Outcome::failed) {
            setLastError(QStringLiteral("Could not start ") + name);
            Base::Log::vpn().error("Start failed for {}", Base::pub(name));
            return;
        }
        setLastError(std::nullopt);
        beginQuickPolling();
        Base::Log::vpn().notice("Starting {}", Base::pub(name));
    });
}

void VPNService::disconnect(const VPNConnection& connection)
{
    m_vpn.stop(connection.serviceID, this, [this, name = connection.name](Platform::VpnConnections::Outcome outcome) {
        using Outcome = Platform::VpnConnections::Outcome;
        // Reported like a connect that cannot be made, rather than looking like success.
        if (outcome == Outcome::unavailable)
            return setLastError(name + QStringLiteral(" is not available"));
        if (outcome == Outcome::failed) {
            setLastError(QStringLiteral("Could not stop ") + name);
            Base::Log::vpn().error("Stop failed for {}", Base::pub(name));
            return;
        }
        setLastError(std::nullopt);
        beginQuickPolling();
        Base::Log::vpn().notice("Stopping {}", Base::pub(name));
    });
}

void VPNService::openSystemSettings()
{
    m_vpn.openSettings();
}

bool VPNService::canOpenSystemSettings() const
{
    return m_vpn.canOpenSettings();
}

void VPNService::setLastError(std::optional<QString> error)
{
    if (error == m_lastError)
        return;
    m_lastError = std::move(error);
    emit lastErrorChanged();
}

} // namespace Features::Network
