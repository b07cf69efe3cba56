#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// Which process holds a socket, by the socket's inode, and who that process
// is: the inspector names a connection's program with it, the ports list a
// listener's. Only processes we may read are seen. Any thread, several at once.
class SocketHolders {
public:
    struct Holder {
        qint32 pid = 0;
        quint64 startTime = 0; // clock ticks since boot: the pid and this name one process
        QString program;       // the executable's file name; "?" when it cannot be read
        std::optional<quint32> effectiveUser;
        std::optional<QStringList> arguments; // the program as launched first
        bool operator==(const Holder&) const = default;
    };

    virtual ~SocketHolders() = default;

    // The holder of each inode found; an inode no readable process holds is absent.
    virtual QHash<quint64, Holder> holders(const QSet<quint64>& inodes) = 0;
    // One socket asked about once (a client of the proxy): the processes
    // listed are looked in first, and what the other question keeps is left
    // as it is.
    virtual std::optional<Holder> holderOf(quint64 inode, const QList<qint32>& firstLookIn) = 0;
    // The sockets this process holds, read now.
    virtual QSet<quint64> ownSockets() = 0;
    // Read now, never from what was kept.
    virtual std::optional<QString> program(qint32 pid) = 0;
    virtual std::optional<quint32> effectiveUser(qint32 pid) = 0;
    // The lowest port the kernel hands out to outgoing connections.
    virtual quint16 firstEphemeralPort() = 0;
    // The names (as the kernel keeps them, cut at 15 bytes) of every process
    // running as `user`, sorted, each once: readable even where the
    // descriptors of another user's processes are not.
    virtual QStringList programsOfUser(quint32 user) = 0;
};

} // namespace Platform
