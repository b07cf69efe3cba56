#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Shell {

// The TCP ports the person's programs listen on, as other features watch
// them (automation's port trigger, the system monitor's ports card). Reading
// blocks: any thread but the GUI's.
class ListeningPorts {
public:
    // Who can reach a port: loopback only is local, anything else network.
    enum class Reach { local, network };

    struct Port {
        quint16 number = 0;
        QString program;
        // What it probably serves, when known.
        std::optional<QString> service;
        qint32 pid = 0;
        // Held by the person running us.
        bool isOwnedByUser = false;
        // None for a family other than IPv4 and IPv6.
        std::optional<Reach> reach = {};

        bool operator==(const Port&) const = default;
    };

    virtual ~ListeningPorts() = default;

    // Sorted by port, one entry per port and program.
    virtual QList<Port> read() const = 0;
    // The lowest port handed to outgoing connections: listeners above it
    // may be passing clients rather than servers.
    virtual quint16 firstEphemeralPort() const = 0;
};

} // namespace Shell
