#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// One end of a TCP connection: its address, four bytes (IPv4) or sixteen
// (IPv6) in network order, and its port.
struct SocketEndpoint {
    QByteArray address;
    quint16 port = 0;

    bool operator==(const SocketEndpoint&) const = default;

    // The address written as "127.0.0.1" or "::1"; none when it is not one.
    static QByteArray addressFrom(const QString& text);
    // 127.x.x.x, ::1 or ::ffff:127.x.x.x.
    static bool isLoopback(const QByteArray& address);
    QString addressText() const;
};

} // namespace Platform
