#pragma once

#include "Features/Ports/ListeningPort.h"
#include "Shell/Services/ListeningPorts.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Platform {
class SocketHolders;
class SocketTable;
}

namespace Features::Ports {

// Every TCP port a readable process listens on, one entry per port and
// program, sorted by port. Sockets of processes we may not read (another
// user's) are left out. Blocks for the reading; any thread, several at once.
// Other features read it as their `Shell::ListeningPorts`.
class PortReader : public Shell::ListeningPorts {
public:
    PortReader(Platform::SocketTable& table, Platform::SocketHolders& holders, quint32 ownUser);

    QList<ListeningPort> listening() const;
    // The same reading, as other features see it.
    QList<Port> read() const override;

    // A listening port no readable process holds (a system service running
    // as its own user), with the names of that user's processes.
    struct UnheldPort {
        quint16 port = 0;
        QStringList ownersPrograms = {};
        bool operator==(const UnheldPort&) const = default;
    };
    // Each port and owner once, sorted by port.
    QList<UnheldPort> unheldListening() const;
    quint16 firstEphemeralPort() const override;
    quint32 ownUser() const { return m_ownUser; }

private:
    Platform::SocketTable& m_table;
    Platform::SocketHolders& m_holders;
    quint32 m_ownUser;
};

} // namespace Features::Ports
