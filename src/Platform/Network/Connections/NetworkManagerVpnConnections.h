#pragma once

#include "Platform/Network/Connections/NetworkManagerBus.h"
#include "Platform/Network/Connections/VpnConnections.h"

#include <QMap>
#include <QVariantMap>

#include <optional>

namespace Platform::Linux {

// NetworkManager's connections of type vpn and wireguard, activated and
// deactivated over D-Bus without waiting.
class NetworkManagerVpnConnections : public VpnConnections {
public:
    explicit NetworkManagerVpnConnections(QString busAddress = {});

    void read(QObject* context, std::function<void(QList<Configuration>)> done) override;
    void start(const QString& serviceID, QObject* context, std::function<void(Outcome)> done) override;
    void stop(const QString& serviceID, QObject* context, std::function<void(Outcome)> done) override;
    bool openSettings() override;
    bool canOpenSettings() const override;
    std::optional<QString> unavailableReason() const override { return m_unavailable; }

    // NM_ACTIVE_CONNECTION_STATE_* as the service's states.
    static State stateOf(uint activeState);
    // A connection's settings (GetSettings' groups) as a VPN, when it is one.
    static std::optional<Configuration> configurationOf(const QMap<QString, QVariantMap>& settings);

private:
    struct Active {
        QString path;
        QString uuid;
        uint state = 0;
    };
    void readActive(QObject* context, std::function<void(QList<Active>)> done) const;

    NetworkManagerBus m_bus;
    std::optional<QString> m_unavailable;
};

} // namespace Platform::Linux
