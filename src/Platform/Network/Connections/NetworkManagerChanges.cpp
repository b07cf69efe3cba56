#include "Platform/Network/Connections/NetworkManagerChanges.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace Platform::Linux {

namespace {

const QString networkManagerName = QStringLiteral("org.freedesktop.NetworkManager");

} // namespace

NetworkManagerChanges::NetworkManagerChanges() = default;

NetworkManagerChanges::~NetworkManagerChanges() = default;

bool NetworkManagerChanges::take(const QDBusConnection& bus)
{
    if (!m_listening)
        m_listening = listen(bus);
    const bool changed = m_changed || !m_listening;
    m_changed = false;
    return changed;
}

bool NetworkManagerChanges::listen(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QDBusConnection connection = bus;
    // Devices, access points (their strength too) and the manager's own
    // switches all announce themselves this way.
    if (!connection.connect(networkManagerName, {}, QStringLiteral("org.freedesktop.DBus.Properties"),
                            QStringLiteral("PropertiesChanged"), this, SLOT(changed())))
        return false;
    m_owner = new QDBusServiceWatcher(networkManagerName, connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_owner, &QDBusServiceWatcher::serviceOwnerChanged, this, &NetworkManagerChanges::changed);
    return true;
}

void NetworkManagerChanges::changed()
{
    m_changed = true;
    emit announced();
}

} // namespace Platform::Linux
