#include "Features/NetworkInspector/Proxy/ProcessAttribution.h"

#include "Platform/Network/Sockets/SocketHolders.h"
#include "Platform/Network/Sockets/SocketTable.h"

#include <QSet>

namespace Features::NetworkInspector {

ProcessAttribution::ProcessAttribution(Platform::SocketTable& table, Platform::SocketHolders& holders, quint32 user,
                                       Clock clock)
    : m_table(table), m_holders(holders), m_user(user), m_clock(std::move(clock))
{
}

std::optional<QString> ProcessAttribution::name(quint16 localPort)
{
    {
        std::lock_guard lock(m_lock);
        const auto kept = m_kept.constFind(localPort);
        if (kept != m_kept.cend() && m_clock() - kept->at < keptFor)
            return kept->name;
    }
    std::optional<QString> found = search(localPort);
    std::lock_guard lock(m_lock);
    if (m_kept.size() > mostKept)
        m_kept.clear();
    m_kept.insert(localPort, Kept{found, m_clock()});
    return found;
}

std::optional<QString> ProcessAttribution::search(quint16 localPort)
{
    const std::optional<QList<Platform::SocketTable::Entry>> entries = m_table.entries();
    if (!entries)
        return std::nullopt;
    for (const Platform::SocketTable::Entry& entry : *entries) {
        if (entry.local.port != localPort || entry.user != m_user || entry.inode == 0)
            continue;
        const std::optional<Platform::SocketHolders::Holder> holder = m_holders.holderOf(entry.inode, recentOwners());
        if (!holder)
            continue;
        noteOwner(holder->pid);
        // An executable that cannot be read names no one; the search stops there.
        if (holder->program.isEmpty() || holder->program == u"?")
            return std::nullopt;
        return holder->program;
    }
    return std::nullopt;
}

bool ProcessAttribution::isThisProcess(quint16 clientPort, quint16 proxyPort)
{
    const std::optional<QList<Platform::SocketTable::Entry>> entries = m_table.entries();
    if (!entries)
        return false;
    QSet<quint64> candidates;
    for (const Platform::SocketTable::Entry& entry : *entries) {
        if (entry.local.port == clientPort && entry.remote.port == proxyPort && entry.inode != 0)
            candidates.insert(entry.inode);
    }
    return !candidates.isEmpty() && m_holders.ownSockets().intersects(candidates);
}

ClientAttribution ProcessAttribution::hooks()
{
    return ClientAttribution{
        [this](quint16 localPort) { return name(localPort); },
        [this](quint16 clientPort, quint16 proxyPort) { return isThisProcess(clientPort, proxyPort); },
    };
}

QList<qint32> ProcessAttribution::recentOwners()
{
    std::lock_guard lock(m_lock);
    return m_recentOwners;
}

void ProcessAttribution::noteOwner(qint32 pid)
{
    std::lock_guard lock(m_lock);
    m_recentOwners.removeOne(pid);
    m_recentOwners.prepend(pid);
    if (m_recentOwners.size() > mostRecentOwners)
        m_recentOwners.removeLast();
}

} // namespace Features::NetworkInspector
