#include "Features/Ports/PortReader.h"

#include "Features/Ports/ServiceIdentifier.h"
#include "Platform/Network/SocketHolders.h"
#include "Platform/Network/SocketTable.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace Features::Ports {

PortReader::PortReader(Platform::SocketTable& table, Platform::SocketHolders& holders, quint32 ownUser)
    : m_table(table)
    , m_holders(holders)
    , m_ownUser(ownUser)
{
}

QList<ListeningPort> PortReader::listening() const
{
    const std::optional<QList<Platform::SocketTable::Entry>> sockets = m_table.listening();
    if (!sockets)
        return {};
    QSet<quint64> inodes;
    for (const auto& socket : *sockets) {
        if (socket.local.port != 0 && socket.inode != 0)
            inodes.insert(socket.inode);
    }
    const QHash<quint64, Platform::SocketHolders::Holder> holders = m_holders.holders(inodes);
    // By port and program: one entry survives for a program on IPv4 and IPv6.
    QHash<QString, ListeningPort> table;
    for (const auto& socket : *sockets) {
        const auto holder = holders.constFind(socket.inode);
        if (socket.local.port == 0 || holder == holders.cend())
            continue;
        const QString key = QString::number(socket.local.port) + u'-' + holder->program;
        std::optional<ListeningPort::Reach> reach = ListeningPort::classify(socket.local.address);
        if (const auto earlier = table.constFind(key); earlier != table.cend())
            reach = ListeningPort::merged(earlier->reach, reach);
        table.insert(key, ListeningPort{
                              .port = socket.local.port,
                              .pid = holder->pid,
                              .processName = holder->program,
                              .service = ServiceIdentifier::identify(socket.local.port, holder->program,
                                                                     holder->arguments),
                              .isOwnedByUser = holder->effectiveUser == m_ownUser,
                              .reach = reach,
                          });
    }
    QList<ListeningPort> ports = table.values();
    // Programs sharing a port by name, so that equal readings are equal lists.
    std::sort(ports.begin(), ports.end(), [](const ListeningPort& one, const ListeningPort& other) {
        return std::tie(one.port, one.processName) < std::tie(other.port, other.processName);
    });
    return ports;
}

std::optional<quint32> PortReader::ownerUID(qint32 pid) const
{
    return m_holders.effectiveUser(pid);
}

quint16 PortReader::firstEphemeralPort() const
{
    return m_holders.firstEphemeralPort();
}

} // namespace Features::Ports
