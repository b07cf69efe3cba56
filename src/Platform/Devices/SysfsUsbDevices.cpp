#include "Platform/Devices/SysfsUsbDevices.h"

#include "Platform/Hardware/SysfsFile.h"

#include <QDir>
#include <QSocketNotifier>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

const QStringList usbAttributeFiles{
    QStringLiteral("idVendor"),     QStringLiteral("idProduct"),    QStringLiteral("product"),
    QStringLiteral("manufacturer"), QStringLiteral("speed"),        QStringLiteral("bDeviceClass"),
    QStringLiteral("removable"),    QStringLiteral("bMaxPower"),    QStringLiteral("busnum"),
    QStringLiteral("devnum"),
};

// Bus and device number together: unique among the devices plugged in now.
std::optional<quint64> usbEntryId(const QHash<QString, QString>& attributes)
{
    bool busOk = false;
    bool deviceOk = false;
    const uint bus = attributes.value(QStringLiteral("busnum")).toUInt(&busOk);
    const uint device = attributes.value(QStringLiteral("devnum")).toUInt(&deviceOk);
    if (!busOk || !deviceOk)
        return std::nullopt;
    return (quint64(bus) << 32) | device;
}

constexpr int kernelEventGroup = 1;

} // namespace

SysfsUsbDevices::SysfsUsbDevices(QString root, QObject* parent)
    : UsbDevices(parent)
    , m_root(std::move(root))
{
}

SysfsUsbDevices::~SysfsUsbDevices()
{
    unwatch();
}

QList<UsbDeviceEntry> SysfsUsbDevices::entries() const
{
    QList<UsbDeviceEntry> result;
    const QDir folder(m_root);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        // "1-2:1.0" and the like are a device's interfaces, not devices.
        if (name.contains(u':'))
            continue;
        UsbDeviceEntry entry;
        for (const QString& attribute : usbAttributeFiles) {
            if (const auto text = SysfsFile::text(folder.filePath(name) + u'/' + attribute))
                entry.attributes.insert(attribute, *text);
        }
        const auto id = usbEntryId(entry.attributes);
        if (!id)
            continue;
        entry.id = *id;
        result.append(entry);
    }
    return result;
}

bool SysfsUsbDevices::watch()
{
    if (m_socket >= 0)
        return true;
    const int socketFd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (socketFd < 0)
        return false;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kernelEventGroup;
    if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socketFd);
        return false;
    }
    m_socket = socketFd;
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SysfsUsbDevices::readEvents);
    return true;
}

void SysfsUsbDevices::unwatch()
{
    if (m_socket < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_socket);
    m_socket = -1;
}

bool SysfsUsbDevices::concernsUsbDevice(const QByteArray& message)
{
    bool usb = false;
    bool device = false;
    for (const QByteArray& field : message.split('\0')) {
        usb = usb || field == "SUBSYSTEM=usb";
        device = device || field == "DEVTYPE=usb_device";
    }
    return usb && device;
}

void SysfsUsbDevices::readEvents()
{
    bool relevant = false;
    char buffer[8192];
    for (;;) {
        const ssize_t length = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (length <= 0)
            break;
        relevant = relevant || concernsUsbDevice(QByteArray(buffer, qsizetype(length)));
    }
    if (relevant)
        emit changed();
}

} // namespace Platform::Linux
