#include "Platform/Network/Sockets/SocketProcessNetworkReader.h"

#include "Platform/Network/Sockets/SocketHolders.h"
#include "Platform/Network/Sockets/SocketTable.h"

#include <QSet>

#include <cerrno>
#include <csignal>

namespace Platform::Linux {

SocketProcessNetworkReader::SocketProcessNetworkReader(SocketTable& table, SocketHolders& holders)
    : m_table(table)
    , m_holders(holders)
{
}

std::optional<ProcessNetworkReader::Reading> SocketProcessNetworkReader::read()
{
    const std::optional<QList<SocketTable::TransferCount>> counts = m_table.transferCounts();
    if (!counts)
        return std::nullopt;
    QSet<quint64> inodes;
    inodes.reserve(counts->size());
    for (const SocketTable::TransferCount& count : *counts)
        if (count.inode != 0)
            inodes.insert(count.inode);
    QHash<quint64, qint32> holderPids;
    const QHash<quint64, SocketHolders::Holder> holders = m_holders.holders(inodes);
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        holderPids.insert(it.key(), it->pid);
    return m_totals.add(*counts, holderPids, [](qint32 pid) { return ::kill(pid, 0) == 0 || errno == EPERM; });
}

} // namespace Platform::Linux
