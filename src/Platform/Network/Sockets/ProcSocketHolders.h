#pragma once

#include "Platform/Network/Sockets/SocketHolders.h"

#include <QByteArray>

#include <mutex>
#include <optional>

namespace Platform::Linux {

// Holders from /proc/<pid>/fd. Where each inode was last seen is kept, and
// checked again with one link read; the process folders are walked only
// while a wanted inode has no holder, and stop as soon as all have one. A
// process's facts are kept while its start time stays the same, which is
// read once per answer however many of the sockets the process holds. A
// socket a whole walk found no holder for (one of another user's, or of a
// process this one cannot see) is looked for again only every few answers,
// so that it does not cost a walk of every process each time.
class ProcSocketHolders : public SocketHolders {
public:
    // An answer in this many looks again for the holders no walk found.
    static constexpr int unplacedLookEvery = 15;

    explicit ProcSocketHolders(const QString& procRoot = QStringLiteral("/proc"));

    QHash<quint64, Holder> holders(const QSet<quint64>& inodes) override;
    std::optional<Holder> holderOf(quint64 inode, const QList<qint32>& firstLookIn) override;
    QSet<quint64> ownSockets() override;
    std::optional<QString> program(qint32 pid) override;
    std::optional<quint32> effectiveUser(qint32 pid) override;
    quint16 firstEphemeralPort() override;
    QStringList programsOfUser(quint32 user) override;

    // "socket:[12345]" read from a descriptor's link; none for anything else.
    static std::optional<quint64> socketInode(QByteArrayView link);
    // The effective uid of a status file's "Uid:" line.
    static std::optional<quint32> effectiveUserFromStatus(QByteArrayView status);
    // The start time, field 22 of a stat line.
    static std::optional<quint64> startTimeFromStat(QByteArrayView stat);

private:
    struct Place {
        qint32 pid = 0;
        int descriptor = 0;
    };

    std::optional<Holder> facts(qint32 pid);
    std::optional<quint64> startTime(qint32 pid) const;
    QByteArray processPath(qint32 pid, const char* name) const;
    void scan(qint32 pid, QSet<quint64>& missing, QHash<quint64, Holder>& found, bool remember);
    void walk(QSet<quint64>& missing, QHash<quint64, Holder>& found, bool remember);

    QByteArray m_root;
    std::mutex m_lock;
    QHash<quint64, Place> m_places;
    QHash<qint32, Holder> m_processes;
    // What facts() found in the answer being made.
    QHash<qint32, std::optional<Holder>> m_factsNow;
    QSet<quint64> m_unplaced;
    int m_answers = 0;
    std::optional<quint16> m_firstEphemeral;
};

} // namespace Platform::Linux
