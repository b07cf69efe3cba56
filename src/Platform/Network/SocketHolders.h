#pragma once

#include <QHash>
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
