#include "Platform/Hardware/Drives/UDisksDriveSMART.h"

#include "Platform/Hardware/Drives/SmartctlDriveSMART.h"
#include "Platform/Hardware/Drives/UDisksAtaReport.h"
#include "Platform/Storage/UDisksVolumeEjector.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace Platform::Linux {

namespace {

const QString udisksSmartService = QStringLiteral("org.freedesktop.UDisks2");
const QString udisksSmartConnection = QStringLiteral("tessary-udisks-smart-");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// A daemon that is busy reading a sleeping drive must not hold a reading long.
constexpr int udisksSmartTimeoutMs = 5000;

std::optional<QVariant> firstArgument(const QDBusConnection& bus, const QDBusMessage& call)
{
    const QDBusMessage reply = bus.call(call, QDBus::Block, udisksSmartTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst();
}

} // namespace

UDisksDriveSMART::UDisksDriveSMART(std::unique_ptr<DriveSMART> fallback, QString busAddress)
    : m_fallback(std::move(fallback))
    , m_busAddress(std::move(busAddress))
{
}

UDisksDriveSMART::~UDisksDriveSMART() = default;

QDBusConnection UDisksDriveSMART::connection() const
{
    return m_busAddress.isEmpty() ? QDBusConnection::systemBus()
                                  : QDBusConnection::connectToBus(m_busAddress, udisksSmartConnection + m_busAddress);
}

std::optional<CDiskSMARTData> UDisksDriveSMART::readNVMe(const QString& diskName)
{
    return m_fallback ? m_fallback->readNVMe(diskName) : std::nullopt;
}

std::optional<CDiskSMARTData> UDisksDriveSMART::readATA(const QString& diskName)
{
    if (std::optional<CDiskSMARTData> read = readFromDaemon(diskName))
        return read;
    return m_fallback ? m_fallback->readATA(diskName) : std::nullopt;
}

std::optional<CDiskSMARTData> UDisksDriveSMART::readFromDaemon(const QString& diskName) const
{
    if (!SmartctlDriveSMART::isDiskName(diskName))
        return std::nullopt;
    const QDBusConnection bus = connection();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage driveOf = QDBusMessage::createMethodCall(udisksSmartService, UDisksVolumeEjector::blockObjectPath(diskName),
                                                          propertiesInterface, QStringLiteral("Get"));
    driveOf << QStringLiteral("org.freedesktop.UDisks2.Block") << QStringLiteral("Drive");
    const std::optional<QVariant> drive = firstArgument(bus, driveOf);
    if (!drive)
        return std::nullopt;
    const QString drivePath = drive->value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    if (!drivePath.startsWith(QLatin1String("/org/freedesktop/UDisks2/drives/")))
        return std::nullopt;
    QDBusMessage ata = QDBusMessage::createMethodCall(udisksSmartService, drivePath, propertiesInterface, QStringLiteral("GetAll"));
    ata << QStringLiteral("org.freedesktop.UDisks2.Drive.Ata");
    const std::optional<QVariant> properties = firstArgument(bus, ata);
    if (!properties)
        return std::nullopt;
    return UDisksAtaReport::ata(qdbus_cast<QVariantMap>(*properties));
}

} // namespace Platform::Linux
