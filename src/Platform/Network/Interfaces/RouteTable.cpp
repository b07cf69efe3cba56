#include "Platform/Network/Interfaces/RouteTable.h"

#include "Base/Text/TextScan.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <limits>
#include <utility>

namespace Platform {

namespace {

constexpr unsigned routeIsUp = 0x1;
constexpr unsigned routeViaGateway = 0x2;
constexpr unsigned routeIsRejected = 0x200;
constexpr unsigned ipv6LoopbackFlags = 0x200; // RTF_REJECT on the kernel's "lo" placeholder route

std::optional<unsigned> routeHexField(QByteArrayView field)
{
    bool ok = false;
    const unsigned value = field.toUInt(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

bool isInterfaceName(QByteArrayView name)
{
    return !name.isEmpty() && name.size() < 16 && name.indexOf('/') < 0 && name != "." && name != "..";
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
    bool header = true;
    Base::TextScan::eachLine(procNetRoute, [&](QByteArrayView line) {
        if (std::exchange(header, false))
            return true;
        const Base::TextScan::Words fields = Base::TextScan::words(line);
        if (fields.size() < 8)
            return true;
        const auto destination = routeHexField(fields[1]);
        const auto gateway = routeHexField(fields[2]);
        const auto flags = routeHexField(fields[3]);
        const auto mask = routeHexField(fields[7]);
        bool metricOk = false;
        const unsigned metric = fields[6].toUInt(&metricOk);
        if (!destination || !gateway || !flags || !mask || !metricOk || !isInterfaceName(fields[0]))
            return true;
        if (*destination != 0 || *mask != 0 || !(*flags & routeIsUp) || (*flags & routeIsRejected))
            return true;
        if (best && metric >= bestMetric)
            return true;
        bestMetric = metric;
        best = DefaultRoute{QString::fromLatin1(fields[0]),
                            (*flags & routeViaGateway) && *gateway != 0 ? std::optional(gatewayText(*gateway)) : std::nullopt};
        return true;
    });
    return best;
}

std::optional<DefaultRoute> RouteTable::ipv6Default(const QByteArray& procNetIpv6Route)
{
    std::optional<DefaultRoute> best;
    unsigned bestMetric = std::numeric_limits<unsigned>::max();
    const QByteArray anyAddress(32, '0');
    Base::TextScan::eachLine(procNetIpv6Route, [&](QByteArrayView line) {
        const Base::TextScan::Words fields = Base::TextScan::words(line);
        if (fields.size() < 10)
            return true;
        const auto prefixLength = routeHexField(fields[1]);
        const auto metric = routeHexField(fields[5]);
        const auto flags = routeHexField(fields[8]);
        if (fields[0] != anyAddress || !prefixLength || *prefixLength != 0 || !metric || !flags || !isInterfaceName(fields[9]))
            return true;
        if (!(*flags & routeIsUp) || (*flags & ipv6LoopbackFlags) || fields[9] == "lo")
            return true;
        if (best && *metric >= bestMetric)
            return true;
        bestMetric = *metric;
        best = DefaultRoute{QString::fromLatin1(fields[9]), std::nullopt};
        return true;
    });
    return best;
}

} // namespace Platform
