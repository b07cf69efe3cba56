#include "Platform/Network/RouteTable.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <limits>

namespace Platform {

namespace {

constexpr unsigned routeIsUp = 0x1;
constexpr unsigned routeViaGateway = 0x2;
constexpr unsigned routeIsRejected = 0x200;
constexpr unsigned ipv6LoopbackFlags = 0x200; // RTF_REJECT on the kernel's "lo" placeholder route

std::optional<unsigned> routeHexField(const QByteArray& field)
{
    bool ok = false;
    const unsigned value = field.toUInt(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

bool isInterfaceName(const QByteArray& name)
{
    return !name.isEmpty() && name.size() < 16 && !name.contains('/') && name != "." && name != "..";
}

// /proc/net/route writes addresses as the host's 32-bit value in hex, which
// on little-endian machines reads backwards.
QString gatewayText(unsigned hostOrderHex)
{
    in_addr address{};
    static_assert(sizeof address.s_addr == sizeof hostOrderHex);
    std::memcpy(&address.s_addr, &hostOrderHex, sizeof hostOrderHex);
    char text[INET_ADDRSTRLEN] = {};
    return QString::fromLatin1(::inet_ntop(AF_INET, &address, text, sizeof text));
}

} // namespace

std::optional<DefaultRoute> RouteTable::ipv4Default(const QByteArray& procNetRoute)
{
    std::optional<DefaultRoute> best;
    unsigned bestMetric = std::numeric_limits<unsigned>::max();
    const QList<QByteArray> lines = procNetRoute.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 8)
            continue;
        const auto destination = routeHexField(fields[1]);
        const auto gateway = routeHexField(fields[2]);
        const auto flags = routeHexField(fields[3]);
        const auto mask = routeHexField(fields[7]);
        bool metricOk = false;
        const unsigned metric = fields[6].toUInt(&metricOk);
        if (!destination || !gateway || !flags || !mask || !metricOk || !isInterfaceName(fields[0]))
            continue;
        if (*destination != 0 || *mask != 0 || !(*flags & routeIsUp) || (*flags & routeIsRejected))
            continue;
        if (best && metric >= bestMetric)
            continue;
        bestMetric = metric;
        best = DefaultRoute{QString::fromLatin1(fields[0]),
                            (*flags & routeViaGateway) && *gateway != 0 ? std::optional(gatewayText(*gateway)) : std::nullopt};
    }
    return best;
}

std::optional<DefaultRoute> RouteTable::ipv6Default(const QByteArray& procNetIpv6Route)
{
    std::optional<DefaultRoute> best;
    unsigned bestMetric = std::numeric_limits<unsigned>::max();
    const QByteArray anyAddress(32, '0');
    for (const QByteArray& line : procNetIpv6Route.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10)
            continue;
        const auto prefixLength = routeHexField(fields[1]);
        const auto metric = routeHexField(fields[5]);
        const auto flags = routeHexField(fields[8]);
        if (fields[0] != anyAddress || !prefixLength || *prefixLength != 0 || !metric || !flags || !isInterfaceName(fields[9]))
            continue;
        if (!(*flags & routeIsUp) || (*flags & ipv6LoopbackFlags) || fields[9] == "lo")
            continue;
        if (best && *metric >= bestMetric)
            continue;
        bestMetric = *metric;
        best = DefaultRoute{QString::fromLatin1(fields[9]), std::nullopt};
    }
    return best;
}

} // namespace Platform
