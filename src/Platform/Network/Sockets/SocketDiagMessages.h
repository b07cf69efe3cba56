#pragma once

#include "Platform/Network/Sockets/SocketTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace Platform {

// The kernel's socket-diagnostics answers (NETLINK_SOCK_DIAG, inet_diag) to
// a question about TCP sockets, and the questions themselves.
class SocketDiagMessages {
public:
    enum class Reading { more, done, failed };

    // The TCP sockets of one family (AF_INET or AF_INET6) in the given
    // states, a bit per state (1 << 10 for listening); all by default.
    static QByteArray dumpRequest(int family, quint32 states = 0xfff);
    // Every TCP socket of the family but those in time-wait, with its
    // tcp_info, for its transfer counts.
    static QByteArray countsRequest(int family);
    // The one socket whose own end is `local` and whose peer is `remote`, in `family`.
    static QByteArray findRequest(int family, const SocketEndpoint& local, const SocketEndpoint& remote);

    // Adds the sockets of one datagram of answers; done at the end of a dump,
    // failed on an error answer (its errno in `error`) or a message cut short.
    static Reading parse(QByteArrayView datagram, QList<SocketTable::Entry>& into, int* error = nullptr,
                         QList<SocketTable::TransferCount>* counts = nullptr);
};

} // namespace Platform
