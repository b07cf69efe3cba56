#pragma once

#include "Platform/Network/Sockets/SocketHolders.h"

namespace Platform::Fake {

// Holders a test lists by inode; processes by pid for the fresh reads.
class FakeSocketHolders : public SocketHolders {
public:
    QHash<quint64, Holder> byInode;
    QHash<qint32, Holder> processes;
    quint16 ephemeral = 49152;
    QHash<quint32, QStringList> userPrograms;
    QSet<quint64> own;
    QList<qint32> lookedInFirst;
    int holderQuestions = 0;

    QHash<quint64, Holder> holders(const QSet<quint64>& inodes) override
    {
        QHash<quint64, Holder> found;
        for (const quint64 inode : inodes) {
            if (byInode.contains(inode))
                found.insert(inode, byInode.value(inode));
        }
        return found;
    }
    std::optional<Holder> holderOf(quint64 inode, const QList<qint32>& firstLookIn) override
    {
        lookedInFirst = firstLookIn;
        ++holderQuestions;
        return byInode.contains(inode) ? std::optional(byInode.value(inode)) : std::nullopt;
    }
    QSet<quint64> ownSockets() override { return own; }
    std::optional<QString> program(qint32 pid) override
    {
        return processes.contains(pid) ? std::optional(processes.value(pid).program) : std::nullopt;
    }
    std::optional<quint32> effectiveUser(qint32 pid) override
    {
        return processes.contains(pid) ? processes.value(pid).effectiveUser : std::nullopt;
    }
    quint16 firstEphemeralPort() override { return ephemeral; }
    QStringList programsOfUser(quint32 user) override { return userPrograms.value(user); }
};

} // namespace Platform::Fake
