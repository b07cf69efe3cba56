#include "Platform/Storage/UDisksDiskImages.h"

#include "Base/Files/FileDescriptor.h"
#include "Platform/BusManagedObjects.h"
#include "Platform/ServiceSilence.h"
#include "Platform/Storage/UDisksImageChanges.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QFile>
#include <QObject>

#include <fcntl.h>

namespace Platform::Linux {

namespace {

const QString udisksImagesService = QStringLiteral("org.freedesktop.UDisks2");
const QString udisksImagesRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString udisksLoopInterface = QStringLiteral("org.freedesktop.UDisks2.Loop");
const QString udisksFilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString udisksPartitionInterface = QStringLiteral("org.freedesktop.UDisks2.Partition");

QString udisksImagesReason(const QDBusMessage& reply)
{
    const QDBusError error(reply);
    if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::Disconnected
        || ServiceSilence::isSilence(error))
        return ServiceSilence::sentence(QStringLiteral("The disk service (udisks)"));
    const QString message = error.message().trimmed();
    if (message.isEmpty())
        return QStringLiteral("The disk service refused.");
    return message.endsWith(u'.') ? message : message + u'.';
}

QString udisksImagesObjectPath(const QVariant& value)
{
    const QVariant plain = BusManagedObjects::plain(value);
    if (plain.userType() == qMetaTypeId<QDBusObjectPath>())
        return plain.value<QDBusObjectPath>().path();
    return {};
}

} // namespace

UDisksDiskImages::UDisksDiskImages(QString busAddress)
    : m_busAddress(std::move(busAddress))
{
}

namespace {

QDBusConnection udisksImagesBus(const QString& address)
{
    return address.isEmpty() ? QDBusConnection::systemBus()
                             : QDBusConnection::connectToBus(address, QStringLiteral("tessary-udisks-images") + address);
}

QDBusMessage udisksImagesCall(const QString& address, QDBusMessage message, DiskImageBackend::Timeout timeout)
{
    QDBusConnection bus = udisksImagesBus(address);
    if (!bus.isConnected())
        return message.createErrorReply(QDBusError::Disconnected, QStringLiteral("The system bus cannot be reached."));
    return bus.call(message, QDBus::Block, int(timeout.count()));
}

QDBusMessage udisksImagesMethod(const QString& path, const QString& interface, const QString& member)
{
    return QDBusMessage::createMethodCall(udisksImagesService, path, interface, member);
}

} // namespace

std::optional<QList<LoopDevice>> UDisksDiskImages::loopDevices(Timeout timeout)
{
    const QDBusMessage reply = udisksImagesCall(m_busAddress,
        udisksImagesMethod(udisksImagesRoot, QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects")),
        timeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()
        || reply.arguments().first().userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
    if (argument.currentSignature() != QStringLiteral("a{oa{sa{sv}}}"))
        return std::nullopt;
    return loopsOf(BusManagedObjects::read(argument));
}

Base::Result<QString> UDisksDiskImages::setUpLoop(const QString& imagePath, Timeout timeout)
{
    const Base::FileDescriptor file(::open(QFile::encodeName(imagePath).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.isValid())
        return Base::failure(QStringLiteral("The disk image cannot be read."));
    QDBusMessage call = udisksImagesMethod(udisksImagesRoot + QStringLiteral("/Manager"), QStringLiteral("org.freedesktop.UDisks2.Manager"),
        QStringLiteral("LoopSetup"));
    call << QVariant::fromValue(QDBusUnixFileDescriptor(file.get())) << QVariantMap{{QStringLiteral("read-only"), true}};
    const QDBusMessage reply = udisksImagesCall(m_busAddress, call, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Base::failure(udisksImagesReason(reply));
    const QString loop = udisksImagesObjectPath(reply.arguments().value(0));
    if (loop.isEmpty())
        return Base::failure(QStringLiteral("The disk service gave no device."));
    return loop;
}

Base::Result<QString> UDisksDiskImages::mount(const QString& filesystem, Timeout timeout)
{
    QDBusMessage call = udisksImagesMethod(filesystem, udisksFilesystemInterface, QStringLiteral("Mount"));
    call << QVariantMap{};
    const QDBusMessage reply = udisksImagesCall(m_busAddress, call, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Base::failure(udisksImagesReason(reply));
    const QString point = reply.arguments().value(0).toString();
    if (point.isEmpty())
        return Base::failure(QStringLiteral("The disk service gave no mount point."));
    return point;
}

Base::Result<void> UDisksDiskImages::unmount(const QString& filesystem, Timeout timeout)
{
    QDBusMessage call = udisksImagesMethod(filesystem, udisksFilesystemInterface, QStringLiteral("Unmount"));
    call << QVariantMap{};
    const QDBusMessage reply = udisksImagesCall(m_busAddress, call, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Base::failure(udisksImagesReason(reply));
    return {};
}

Base::Result<void> UDisksDiskImages::deleteLoop(const QString& loop, Timeout timeout)
{
    QDBusMessage call = udisksImagesMethod(loop, udisksLoopInterface, QStringLiteral("Delete"));
    call << QVariantMap{};
    const QDBusMessage reply = udisksImagesCall(m_busAddress, call, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Base::failure(udisksImagesReason(reply));
    return {};
}

void UDisksDiskImages::watch(QObject* context, std::function<void()> changed)
{
    QDBusConnection bus = udisksImagesBus(m_busAddress);
    if (!bus.isConnected() || !context)
        return;
    // A child of the context, so the connections end with it.
    auto* relay = new UDisksImageChanges(std::move(changed), context);
    bus.connect(udisksImagesService, udisksImagesRoot, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("InterfacesAdded"), relay, SLOT(relay()));
    bus.connect(udisksImagesService, {}, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        QStringList{udisksFilesystemInterface}, {}, relay, SLOT(relay()));
}

QString UDisksDiskImages::pathOf(const QVariant& bytes)
{
    const QVariant plain = BusManagedObjects::plain(bytes);
    if (plain.typeId() != QMetaType::QByteArray)
        return {};
    QByteArray data = plain.toByteArray();
    if (const qsizetype end = data.indexOf('\0'); end >= 0)
        data.truncate(end);
    return QFile::decodeName(data);
}

QStringList UDisksDiskImages::pathsOf(const QVariant& list)
{
    const QVariant plain = BusManagedObjects::plain(list);
    QList<QByteArray> items;
    if (plain.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = plain.value<QDBusArgument>();
        if (argument.currentSignature() != QStringLiteral("aay"))
            return {};
        argument >> items;
    } else if (plain.userType() == qMetaTypeId<QList<QByteArray>>()) {
        items = plain.value<QList<QByteArray>>();
    } else {
        return {};
    }
    QStringList paths;
    for (const QByteArray& item : items)
        if (const QString path = pathOf(item); !path.isEmpty())
            paths.append(path);
    return paths;
}

QList<LoopDevice> UDisksDiskImages::loopsOf(const Objects& objects)
{
    QList<LoopDevice> loops;
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        const auto loop = object->find(udisksLoopInterface);
        if (loop == object->cend())
            continue;
        LoopDevice device;
        device.object = object.key();
        device.backingFile = pathOf(loop->value(QStringLiteral("BackingFile")));
        // A reply naming no object names no device the person could detach.
        if (device.object.isEmpty() || device.backingFile.isEmpty())
            continue;
        const QVariant uid = loop->value(QStringLiteral("SetupByUID"));
        if (uid.typeId() == QMetaType::UInt || uid.typeId() == QMetaType::Int || uid.typeId() == QMetaType::LongLong
            || uid.typeId() == QMetaType::ULongLong)
            device.setupByUid = uid.toLongLong();
        for (auto other = objects.cbegin(); other != objects.cend(); ++other) {
            const auto filesystem = other->find(udisksFilesystemInterface);
            if (filesystem == other->cend())
                continue;
            const bool own = other.key() == object.key();
            const bool partition = other->contains(udisksPartitionInterface)
                && udisksImagesObjectPath(other->value(udisksPartitionInterface).value(QStringLiteral("Table"))) == object.key();
            if (own || partition)
                device.volumes.append({other.key(), pathsOf(filesystem->value(QStringLiteral("MountPoints")))});
        }
        loops.append(device);
    }
    return loops;
}

} // namespace Platform::Linux
