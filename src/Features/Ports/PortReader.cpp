#include "Features/Ports/PortReader.h"

#include "Features/Ports/ServiceIdentifier.h"
#include "Platform/Network/Sockets/SocketHolders.h"
#include "Platform/Network/Sockets/SocketTable.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace Features::Ports {

namespace {

struct HeldSockets {
    QList<Platform::SocketTable::Entry> sockets;
    QHash<quint64, Platform::SocketHolders::Holder> holders; // by inode, where a readable process holds it
};

std::optional<HeldSockets> heldListeningSockets(Platform::SocketTable& table, Platform::SocketHolders& holders)
{
    std::optional<QList<Platform::SocketTable::Entry>> sockets = table.listening();
    if (!sockets)
        return std::nullopt;
    QSet<quint64> inodes;
    for (const auto& socket : *sockets) {
        if (socket.local.port != 0 && socket.inode != 0)
            inodes.insert(socket.inode);
    }
    return HeldSockets{std::move(*sockets), holders.holders(inodes)};
}

} // namespace

PortReader::PortReader(Platform::SocketTable& table, Platform::SocketHolders& holders, quint32 ownUser)
    : m_table(table)
    , m_holders(holders)
    , m_ownUser(ownUser)
{
}

QList<Shell::ListeningPorts::Port> PortReader::read() const
{
    QList<Port> ports;
    for (const ListeningPort& port : listening())
        ports.append(port.lent());
    return ports;
}

QList<ListeningPort> PortReader::listening() const
{
    const std::optional<HeldSockets> held = heldListeningSockets(m_table, m_holders);
    if (!held)
        return {};
    const QList<Platform::SocketTable::Entry>& sockets = held->sockets;
    const QHash<quint64, Platform::SocketHolders::Holder>& holders = held->holders;
    // By port and program: one entry survives for a program on IPv4 and IPv6.
    QHash<QString, ListeningPort> table;
    for (const auto& socket : sockets) {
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

QList<PortReader::UnheldPort> PortReader::unheldListening() const
{
    const std::optional<HeldSockets> held = heldListeningSockets(m_table, m_holders);
    if (!held)
        return {};
    const QList<Platform::SocketTable::Entry>& sockets = held->sockets;
    const QHash<quint64, Platform::SocketHolders::Holder>& holders = held->holders;
    QMap<std::pair<quint16, quint32>, bool> unheld; // by port, then owner; sorted
    for (const auto& socket : sockets) {
        if (socket.local.port != 0 && !holders.contains(socket.inode))
            unheld.insert({socket.local.port, socket.user}, true);
    }
    QHash<quint32, QStringList> programsByUser;
    QList<UnheldPort> ports;
    for (auto it = unheld.cbegin(); it != unheld.cend(); ++it) {
        const quint32 user = it.key().second;
        if (!programsByUser.contains(user))
            programsByUser.insert(user, m_holders.programsOfUser(user));
        ports << UnheldPort{it.key().first, programsByUser.value(user)};
    }
    return ports;
}

quint16 PortReader::firstEphemeralPort() const
{
    return m_holders.firstEphemeralPort();
}

} // namespace Features::Ports
