#pragma once

#include "Shell/Services/ListeningPorts.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::Ports {

// One TCP port a program listens on: who holds it, whether they are the
// person running us, who can reach it and what it probably serves.
struct ListeningPort {
    using Reach = Shell::ListeningPorts::Reach;

    quint16 port = 0;
    qint32 pid = 0;
    QString processName = {}; // "?" when the executable cannot be read
    std::optional<QString> service = {};
    bool isOwnedByUser = false;
    std::optional<Reach> reach = {}; // none for a family other than IPv4 and IPv6

    // "8080-4312": two programs on one port differ by their pid.
    QString id() const;
    // Worth opening in a browser: the usual web ports and 3000 to 9999,
    // unless the service is known never to speak HTTP.
    bool looksLikeHTTP() const;
    // Where a browser reaches it: https for 443, where a TLS listener
    // answers, http for every other port.
    QString address() const;

    // From the local address, four bytes or sixteen: loopback is local,
    // anything else (the wildcard too) is network.
    static std::optional<Reach> classify(const QByteArray& addressBytes);
    // Network when either is, else local when either is.
    static std::optional<Reach> merged(std::optional<Reach> one, std::optional<Reach> other);

    // As other features see it, and back.
    Shell::ListeningPorts::Port lent() const;
    static ListeningPort from(const Shell::ListeningPorts::Port& port);

    bool operator==(const ListeningPort&) const = default;
};

} // namespace Features::Ports
