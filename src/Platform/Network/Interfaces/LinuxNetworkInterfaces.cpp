#include "Platform/Network/Interfaces/LinuxNetworkInterfaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

constexpr qsizetype counterFileCap = 32;

} // namespace

LinuxNetworkInterfaces::LinuxNetworkInterfaces(QString sysClassNetFolder) : m_folder(std::move(sysClassNetFolder)) {}

// The name comes from the route table: it never leaves the sysfs folder.
bool LinuxNetworkInterfaces::isInterfaceName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

std::optional<QString> LinuxNetworkInterfaces::interfaceFolder(const QString& name) const
{
    if (!isInterfaceName(name))
        return std::nullopt;
    QString folder = m_folder + u'/' + name;
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return folder;
}

std::optional<InterfaceCounters> LinuxNetworkInterfaces::counters(const QString& name)
{
    if (!isInterfaceName(name))
        return std::nullopt;
    const std::lock_guard lock(m_countersLock);
    KeptCounters& kept = keptCounters(name); // a missing folder fails the reads
    // Read every second through the kept files: nothing opened, nothing allocated.
    const std::optional<quint64> received = kept.received.readNumber();
    const std::optional<quint64> sent = kept.sent.readNumber();
    if (!received || !sent)
        return std::nullopt;
    return InterfaceCounters{*received, *sent};
}

// A name asked for twice ends a round of calls; the interfaces that round
// did not ask for are closed. Monitors ask for the primary interface alone,
// so the one it was before is closed soon after it changes.
LinuxNetworkInterfaces::KeptCounters& LinuxNetworkInterfaces::keptCounters(const QString& name)
{
    const auto named = [&name](const KeptCounters& kept) { return kept.name == name; };
    auto found = std::find_if(m_kept.begin(), m_kept.end(), named);
    if (found != m_kept.end() && found->askedThisRound) {
        std::erase_if(m_kept, [](const KeptCounters& kept) { return !kept.askedThisRound; });
        for (KeptCounters& kept : m_kept)
            kept.askedThisRound = false;
        found = std::find_if(m_kept.begin(), m_kept.end(), named);
    }
    if (found != m_kept.end()) {
        found->askedThisRound = true;
        return *found;
    }
    const QString statistics = m_folder + u'/' + name + QStringLiteral("/statistics/");
    m_kept.push_back({name, KeptOpenFile(statistics + QStringLiteral("rx_bytes"), counterFileCap),
                      KeptOpenFile(statistics + QStringLiteral("tx_bytes"), counterFileCap), true});
    return m_kept.back();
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
