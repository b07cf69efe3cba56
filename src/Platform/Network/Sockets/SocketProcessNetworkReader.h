#pragma once

#include "Platform/Network/Sockets/ProcessNetworkReader.h"
#include "Platform/Network/Sockets/ProcessNetworkTotals.h"

namespace Platform {
class SocketHolders;
class SocketTable;
} // namespace Platform

namespace Platform::Linux {

// One socket-diagnostics dump of the TCP sockets with their tcp_info counts,
// each socket given to the process that holds its inode.
class SocketProcessNetworkReader : public ProcessNetworkReader {
public:
    SocketProcessNetworkReader(SocketTable& table, SocketHolders& holders);

    std::optional<Reading> read() override;

private:
    SocketTable& m_table;
    SocketHolders& m_holders;
    ProcessNetworkTotals m_totals;
};

} // namespace Platform::Linux
