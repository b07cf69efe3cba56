#pragma once

#include "Platform/Network/Sockets/ProcessNetworkReader.h"
#include "Platform/Network/Sockets/SocketTable.h"

#include <QHash>
#include <QList>

#include <functional>

namespace Platform {

// Turns readings of each socket's counts into running totals per process.
// A process's total grows by what each of its sockets added since the last
// reading, so a connection that closes takes nothing away; a socket seen for
// the first time adds all it has moved. Each socket counts once.
class ProcessNetworkTotals {
public:
    // `holders` gives the process holding each socket's inode; sockets
    // without one (another user's) are not counted. `alive` says whether a
    // pid with a total but no socket now is still running.
    ProcessNetworkReader::Reading add(const QList<SocketTable::TransferCount>& counts,
                                      const QHash<quint64, qint32>& holders,
                                      const std::function<bool(qint32 pid)>& alive);

private:
    struct Seen {
        qint32 pid = 0;
        quint64 received = 0;
        quint64 acked = 0;
    };
    QHash<quint64, Seen> m_sockets;
    ProcessNetworkReader::Reading m_totals;
};

} // namespace Platform
