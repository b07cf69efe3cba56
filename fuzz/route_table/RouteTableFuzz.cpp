#include "FuzzTarget.h"

#include "Platform/Network/Interfaces/RouteTable.h"

// The kernel writes these tables, but a test or container can point /proc/net anywhere.
TESSARY_FUZZ_TARGET(RouteTable)
{
    const QByteArray bytes = fuzzBytes(data, size);
    Platform::RouteTable::ipv4Default(bytes);
    Platform::RouteTable::ipv6Default(bytes);
    return 0;
}
