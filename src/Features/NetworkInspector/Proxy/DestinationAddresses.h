#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform {
class ProxySockets;
}

namespace Features::NetworkInspector {

// The addresses a destination host stands for, as a client wrote it
// ("[::1]", "example.com."), each four bytes or sixteen, and whether one is
// this machine, as the proxy reads them before it connects.
class DestinationAddresses {
public:
    // The name as the resolver takes it: brackets off both ends, then one trailing dot.
    static QString lookUpName(const QString& host);
    // The address a host written as one stands for, without a look-up; none
    // for a name.
    static QList<QByteArray> literal(const QString& host);
    // Blocking unless the host is written as an address.
    static QList<QByteArray> of(Platform::ProxySockets& sockets, const QString& host);
    // 0.0.0.0, 127.x.x.x, ::, ::1 or ::ffff:127.x.x.x; not the machine's other addresses.
    static bool isThisMachine(const QByteArray& address);
    // Blocking: whether the host resolves to this machine.
    static bool resolveToThisMachine(Platform::ProxySockets& sockets, const QString& host);
};

} // namespace Features::NetworkInspector
