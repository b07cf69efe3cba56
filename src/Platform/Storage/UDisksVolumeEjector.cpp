#include "Platform/Storage/UDisksVolumeEjector.h"

#include "Platform/ServiceSilence.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace Platform::Linux {

namespace {

const QString udisksService = QStringLiteral("org.freedesktop.UDisks2");
const QString udisksConnectionName = QStringLiteral("tessary-udisks");

using Done = std::function<void(Base::Result<void>)>;

QString reasonOf(const QDBusError& error)
{
    if (ServiceSilence::isSilence(error))
        return ServiceSilence::sentence(QStringLiteral("The disk service (udisks)"));
    if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::Disconnected)
        return QStringLiteral("The disk service (udisks) is not running.");
    const QString message = error.message().trimmed();
    if (message.isEmpty())
        return QStringLiteral("The system refused.");
    return message.endsWith(u'.') ? message : message + u'.';
}

// Sends one call and hands its reply to `next` on this thread.
void call(const QDBusConnection& bus, const QDBusMessage& message, std::function<void(const QDBusMessage&)> next)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 60000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, next = std::move(next)] {
        watcher->deleteLater();
        next(watcher->reply());
    });
}

QDBusMessage udisksCall(const QString& path, const QString& interface, const QString& member)
{
    QDBusMessage message = QDBusMessage::createMethodCall(udisksService, path, interface, member);
    if (interface != QStringLiteral("org.freedesktop.DBus.Properties"))
        message << QVariantMap{};
    return message;
}

QVariant propertyValue(const QDBusMessage& reply)
{
    return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
}

void releaseDrive(const QDBusConnection& bus, const QString& drivePath, const Done& done)
{
    QDBusMessage properties = udisksCall(drivePath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    properties << QStringLiteral("org.freedesktop.UDisks2.Drive");
    call(bus, properties, [bus, drivePath, done](const QDBusMessage& reply) {
        const QString member = UDisksVolumeEjector::releaseMethodOf(qdbus_cast<QVariantMap>(reply.arguments().value(0)));
        if (reply.type() == QDBusMessage::ErrorMessage || member.isEmpty()) {
            done({}); // unmounted, which is what matters to the person
            return;
        }
        call(bus, udisksCall(drivePath, QStringLiteral("org.freedesktop.UDisks2.Drive"), member),
             [done](const QDBusMessage& answer) {
                 done(answer.type() == QDBusMessage::ErrorMessage ? Base::Result<void>(Base::failure(reasonOf(QDBusError(answer))))
                                                                  : Base::Result<void>());
             });
    });
}

} // namespace

UDisksVolumeEjector::UDisksVolumeEjector(QString busAddress)
    : m_busAddress(std::move(busAddress))
{
}

QDBusConnection UDisksVolumeEjector::connection() const
{
    return m_busAddress.isEmpty() ? QDBusConnection::systemBus()
                                  : QDBusConnection::connectToBus(m_busAddress, udisksConnectionName + m_busAddress);
}

QString UDisksVolumeEjector::blockObjectPath(const QString& deviceName)
{
    QString path = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
    for (const char byte : deviceName.toUtf8()) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        path += plain ? QString(QChar::fromLatin1(byte)) : QStringLiteral("_%1").arg(uchar(byte), 2, 16, QChar(u'0'));
    }
    return path;
}

QString UDisksVolumeEjector::releaseMethodOf(const QVariantMap& drive)
{
    if (drive.value(QStringLiteral("Ejectable")).toBool())
        return QStringLiteral("Eject");
    if (drive.value(QStringLiteral("CanPowerOff")).toBool())
        return QStringLiteral("PowerOff");
    return {};
}

QString UDisksVolumeEjector::drivePathOf(const QVariant& value)
{
    return qvariant_cast<QDBusObjectPath>(value).path();
}

void UDisksVolumeEjector::eject(const QString& deviceName, Done done)
{
    const QDBusConnection bus = connection();
    if (!bus.isConnected()) {
        done(Base::failure(QStringLiteral("The system bus cannot be reached.")));
        return;
    }
    const QString blockPath = blockObjectPath(deviceName);
    call(bus, udisksCall(blockPath, QStringLiteral("org.freedesktop.UDisks2.Filesystem"), QStringLiteral("Unmount")),
         [bus, blockPath, done](const QDBusMessage& reply) {
             if (reply.type() == QDBusMessage::ErrorMessage) {
                 done(Base::failure(reasonOf(QDBusError(reply))));
                 return;
             }
             QDBusMessage drive = udisksCall(blockPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
             drive << QStringLiteral("org.freedesktop.UDisks2.Block") << QStringLiteral("Drive");
             call(bus, drive, [bus, done](const QDBusMessage& answer) {
                 const QString drivePath = drivePathOf(propertyValue(answer));
                 if (answer.type() == QDBusMessage::ErrorMessage || drivePath.isEmpty() || drivePath == QStringLiteral("/")) {
                     done({});
                     return;
                 }
                 releaseDrive(bus, drivePath, done);
             });
         });
}

} // namespace Platform::Linux
