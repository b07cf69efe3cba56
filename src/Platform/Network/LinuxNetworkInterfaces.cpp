#include "Platform/Network/LinuxNetworkInterfaces.h"

#include "Base/Files/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace Platform::Linux {

namespace {

// Link types of /sys/class/net/<name>/type (linux/if_arp.h).
constexpr int linkTypeEthernet = 1;
constexpr int linkTypePpp = 512;
constexpr int linkTypeIpsecTunnel = 768; // ARPHRD_TUNNEL (IP in IP), also vti
constexpr int linkTypeNone = 65534;      // tun devices and WireGuard

// Read every second: a bare open and read, nothing asked of the file first.
std::optional<uint64_t> sysfsCounter(const QString& path)
{
    const std::optional<QByteArray> text = Base::SmallFile::read(path, 32);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const uint64_t value = text->trimmed().toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

LinuxNetworkInterfaces::LinuxNetworkInterfaces(QString sysClassNetFolder) : m_folder(std::move(sysClassNetFolder)) {}

// The name comes from the route table: it never leaves the sysfs folder.
std::optional<QString> LinuxNetworkInterfaces::folderPath(const QString& name) const
{
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return std::nullopt;
    return m_folder + u'/' + name;
}

std::optional<QString> LinuxNetworkInterfaces::interfaceFolder(const QString& name) const
{
    const std::optional<QString> folder = folderPath(name);
    if (!folder || !QFileInfo(*folder).isDir())
        return std::nullopt;
    return folder;
}

std::optional<InterfaceCounters> LinuxNetworkInterfaces::counters(const QString& name)
{
    const auto folder = folderPath(name); // a missing folder fails the reads
    if (!folder)
        return std::nullopt;
    const auto received = sysfsCounter(*folder + QStringLiteral("/statistics/rx_bytes"));
    const auto sent = sysfsCounter(*folder + QStringLiteral("/statistics/tx_bytes"));
    if (!received || !sent)
        return std::nullopt;
    return InterfaceCounters{*received, *sent};
}

std::optional<QString> LinuxNetworkInterfaces::systemType(const QString& name)
{
    const auto folder = interfaceFolder(name);
    if (!folder)
        return std::nullopt;
    if (QFileInfo(*folder + QStringLiteral("/wireless")).isDir() || QFileInfo(*folder + QStringLiteral("/phy80211")).exists())
        return wifiType;
    QFile typeFile(*folder + QStringLiteral("/type"));
    if (!typeFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const int linkType = typeFile.read(16).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    switch (linkType) {
    case linkTypeEthernet: return ethernetType;
    case linkTypePpp: return pppType;
    case linkTypeIpsecTunnel: return ipsecType;
    case linkTypeNone: return tunnelType;
    default: return QStringLiteral("linktype-%1").arg(linkType);
    }
}

std::optional<QString> LinuxNetworkInterfaces::firstIPv4Address(const QString& name)
{
    ifaddrs* addresses = nullptr;
    if (::getifaddrs(&addresses) != 0)
        return std::nullopt;
    const QByteArray wanted = name.toUtf8();
    std::optional<QString> found;
    for (ifaddrs* entry = addresses; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || wanted != entry->ifa_name)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
            found = QString::fromLatin1(text);
    }
    ::freeifaddrs(addresses);
    return found;
}

} // namespace Platform::Linux
