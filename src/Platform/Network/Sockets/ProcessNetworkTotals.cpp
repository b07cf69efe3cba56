#include "Platform/Network/Sockets/ProcessNetworkTotals.h"

#include <QSet>

namespace Platform {

ProcessNetworkReader::Reading ProcessNetworkTotals::add(const QList<SocketTable::TransferCount>& counts,
                                                        const QHash<quint64, qint32>& holders,
                                                        const std::function<bool(qint32)>& alive)
{
    QHash<quint64, Seen> sockets;
    sockets.reserve(counts.size());
    QSet<qint32> holding;
    for (const SocketTable::TransferCount& count : counts) {
        const auto holder = holders.constFind(count.inode);
        if (holder == holders.cend() || sockets.contains(count.inode))
            continue;
        const qint32 pid = *holder;
        const auto before = m_sockets.constFind(count.inode);
        // An inode used again, or by another process, starts afresh.
        const bool continues = before != m_sockets.cend() && before->pid == pid && count.bytesReceived >= before->received
            && count.bytesAcked >= before->acked;
        ProcessNetworkReader::Counters& total = m_totals[pid];
        total.bytesIn += count.bytesReceived - (continues ? before->received : 0);
        total.bytesOut += count.bytesAcked - (continues ? before->acked : 0);
        sockets.insert(count.inode, {pid, count.bytesReceived, count.bytesAcked});
        holding.insert(pid);
    }
    m_sockets = std::move(sockets);
    m_totals.removeIf([&](const auto& entry) { return !holding.contains(entry.key()) && !alive(entry.key()); });
    return m_totals;
}

} // namespace Platform
