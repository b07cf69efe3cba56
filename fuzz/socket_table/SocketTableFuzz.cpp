#include "FuzzTarget.h"

#include "Platform/Network/Sockets/SocketDiagMessages.h"
#include "Platform/Network/Sockets/TcpTableText.h"

// The kernel writes both, but a container can point /proc/net anywhere and
// a netlink answer is only as long as it says.
TESSARY_FUZZ_TARGET(SocketTable)
{
    const QByteArray bytes = fuzzBytes(data, size);
    Platform::TcpTableText::parse(bytes);
    QList<Platform::SocketTable::Entry> entries;
    int error = 0;
    QList<Platform::SocketTable::TransferCount> counts;
    Platform::SocketDiagMessages::parse(bytes, entries, &error, &counts);
    return 0;
}
