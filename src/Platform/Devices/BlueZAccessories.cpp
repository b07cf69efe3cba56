#include "Platform/Devices/BlueZAccessories.h"

#include "Platform/BusManagedObjects.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace Platform::Linux {

namespace {

const QString blueZService = QStringLiteral("org.bluez");
const QString blueZDeviceInterface = QStringLiteral("org.bluez.Device1");
const QString batteryInterface = QStringLiteral("org.bluez.Battery1");
const QString objectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
constexpr int blueZReplyTimeoutMs = 2000;

using InterfaceProperties = BusManagedObjects::Interfaces;

QDBusConnection blueZBus(const QString& name)
{
    return name.isEmpty() ? QDBusConnection::systemBus() : QDBusConnection(name);
}

} // namespace

BlueZAccessories::BlueZAccessories(QString busName, QObject* parent)
    : BluetoothAccessories(parent)
    , m_busName(std::move(busName))
{
}

QList<QVariantMap> BlueZAccessories::connected() const
{
    QDBusConnection bus = blueZBus(m_busName);
    if (!bus.isConnected())
        return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(blueZService, QStringLiteral("/"), objectManagerInterface,
                                                             QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, blueZReplyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()
        || !reply.arguments().first().canConvert<QDBusArgument>())
        return {};
    QList<QVariantMap> accessories;
    for (const InterfaceProperties& object : BusManagedObjects::read(reply.arguments().first().value<QDBusArgument>()))
        if (std::optional<QVariantMap> accessory = accessoryOf(object))
            accessories.append(*accessory);
    return accessories;
}

std::optional<QVariantMap> BlueZAccessories::accessoryOf(const QMap<QString, QVariantMap>& object)
{
    const QVariantMap device = object.value(blueZDeviceInterface);
    if (device.isEmpty() || !device.value(QStringLiteral("Connected")).toBool())
        return std::nullopt;
    QVariantMap accessory;
    if (const QVariant address = device.value(QStringLiteral("Address")); address.typeId() == QMetaType::QString)
        accessory.insert(QStringLiteral("DeviceAddress"), address);
    if (const QVariant alias = device.value(QStringLiteral("Alias")); alias.typeId() == QMetaType::QString)
        accessory.insert(QStringLiteral("Product"), alias);
    if (const QVariant name = device.value(QStringLiteral("Name")); name.typeId() == QMetaType::QString)
        accessory.insert(QStringLiteral("Name"), name);
    const QVariantMap battery = object.value(batteryInterface);
    if (const QVariant percent = battery.value(QStringLiteral("Percentage")); percent.isValid())
        accessory.insert(QStringLiteral("BatteryPercent"), percent.toInt());
    return accessory;
}

bool BlueZAccessories::watch()
{
    if (m_watching)
        return true;
    QDBusConnection bus = blueZBus(m_busName);
    if (!bus.isConnected())
        return false;
    const bool added = bus.connect(blueZService, {}, objectManagerInterface, QStringLiteral("InterfacesAdded"), this,
                                   SLOT(somethingChanged()));
    const bool removed = bus.connect(blueZService, {}, objectManagerInterface, QStringLiteral("InterfacesRemoved"),
                                     this, SLOT(somethingChanged()));
    // Connecting, disconnecting and a new level arrive as property changes.
    const bool properties = bus.connect(blueZService, {}, QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("PropertiesChanged"), this, SLOT(somethingChanged()));
    m_watching = added || removed || properties;
    return m_watching;
}

void BlueZAccessories::unwatch()
{
    if (!m_watching)
        return;
    QDBusConnection bus = blueZBus(m_busName);
    bus.disconnect(blueZService, {}, objectManagerInterface, QStringLiteral("InterfacesAdded"), this,
                   SLOT(somethingChanged()));
    bus.disconnect(blueZService, {}, objectManagerInterface, QStringLiteral("InterfacesRemoved"), this,
                   SLOT(somethingChanged()));
    bus.disconnect(blueZService, {}, QStringLiteral("org.freedesktop.DBus.Properties"),
                   QStringLiteral("PropertiesChanged"), this, SLOT(somethingChanged()));
    m_watching = false;
}

void BlueZAccessories::somethingChanged()
{
    emit changed();
}

} // namespace Platform::Linux
