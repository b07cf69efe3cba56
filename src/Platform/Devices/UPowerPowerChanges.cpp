#include "Platform/Devices/UPowerPowerChanges.h"

namespace Platform::Linux {

namespace {

const QString upowerPowerChangesService = QStringLiteral("org.freedesktop.UPower");
const QString upowerPowerChangesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString upowerPowerChangesSignal = QStringLiteral("PropertiesChanged");

} // namespace

UPowerPowerChanges::UPowerPowerChanges()
    : UPowerPowerChanges(QDBusConnection::systemBus())
{
}

UPowerPowerChanges::UPowerPowerChanges(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void UPowerPowerChanges::setWatching(bool watching)
{
    if (watching == m_watching || !m_bus.isConnected())
        return;
    // Any of UPower's objects: the daemon's OnBattery and the devices' levels.
    if (watching)
        m_watching = m_bus.connect(upowerPowerChangesService, {}, upowerPowerChangesInterface, upowerPowerChangesSignal,
                                   this, SLOT(announce()));
    else {
        m_bus.disconnect(upowerPowerChangesService, {}, upowerPowerChangesInterface, upowerPowerChangesSignal, this,
                         SLOT(announce()));
        m_watching = false;
    }
}

void UPowerPowerChanges::announce()
{
    emit changed();
}

} // namespace Platform::Linux
