#pragma once

#include "Features/Network/VPNConnection.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Platform {
class VpnConnections;
}

namespace Features::Network {

// Lists the system's VPN configurations with their states, refreshed every
// few seconds while running and every second for a while after a connect or
// disconnect, and starts and stops them. Replies come later; a reply older
// than the latest request is dropped.
class VPNService : public QObject {
    Q_OBJECT

public:
    static constexpr double quickPollSeconds = 20;

    VPNService(Core::SharedTick& tick, Platform::VpnConnections& vpn, std::function<double()> monotonicSeconds,
               QObject* parent = nullptr);
    ~VPNService() override;

    const QList<VPNConnection>& connections() const { return m_connections; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    // Why nothing could be listed at the last read: no list, not an empty one.
    const std::optional<QString>& unavailableReason() const { return m_unavailable; }
    bool isRunning() const { return m_beat != nullptr; }

    // Refreshes at once, then ticks every second; `interval` is the slow
    // period in whole seconds.
    void start(double interval);
    void stop();
    void refresh();
    void connect(const VPNConnection& connection);
    void disconnect(const VPNConnection& connection);
    void openSystemSettings();
    // Whether the desktop has a program for VPN settings at all.
    bool canOpenSystemSettings() const;

    // One second of the ticker.
    void tick(double slowInterval);

    // Sorted by name ignoring case, the system's order kept among equals; a
    // nameless configuration goes by its identifier.
    static QList<VPNConnection> sorted(QList<VPNConnection> connections);

signals:
    void connectionsChanged();
    void lastErrorChanged();

private:
    void beginQuickPolling();
    void setLastError(std::optional<QString> error);

    Core::SharedTick& m_tick;
    Platform::VpnConnections& m_vpn;
    std::function<double()> m_monotonicSeconds;
    QList<VPNConnection> m_connections;
    std::optional<QString> m_lastError;
    std::optional<QString> m_unavailable;
    std::unique_ptr<Core::TickSubscription> m_beat;
    std::optional<double> m_quickPollUntil;
    qint64 m_tickCount = 0;
    quint64 m_readGeneration = 0;
};

} // namespace Features::Network
