#pragma once

#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <QList>

#include <optional>

namespace Platform {

// The machine's table of TCP sockets, IPv4 and IPv6: who holds which
// connection. The one reader of it for every feature.
class SocketTable {
public:
    struct Entry {
        SocketEndpoint local;
        SocketEndpoint remote;
        int state = 0; // the kernel's TCP state (1 established, 10 listening)
        quint32 user = 0; // owner's uid
        quint64 inode = 0;
        bool operator==(const Entry&) const = default;
    };

    // What one socket has moved: bytes received, and bytes sent that the
    // peer acknowledged.
    struct TransferCount {
        quint64 inode = 0;
        quint64 bytesReceived = 0;
        quint64 bytesAcked = 0;
        bool operator==(const TransferCount&) const = default;
    };

    virtual ~SocketTable() = default;

    static constexpr int listeningState = 10;

    // Every socket; none when the table cannot be read.
    virtual std::optional<QList<Entry>> entries() = 0;
    // The listening sockets alone.
    virtual std::optional<QList<Entry>> listening();
    // The socket whose own end is `local` and whose peer is `remote`.
    virtual std::optional<Entry> find(const SocketEndpoint& local, const SocketEndpoint& remote) = 0;
    // Every socket's transfer counts; none where the kernel keeps them to itself.
    virtual std::optional<QList<TransferCount>> transferCounts() { return std::nullopt; }

protected:
    static std::optional<QList<Entry>> onlyListening(std::optional<QList<Entry>> entries);
};

} // namespace Platform
