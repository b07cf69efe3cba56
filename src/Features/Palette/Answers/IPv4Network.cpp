#include "Features/Palette/Answers/IPv4Network.h"

namespace Features::Palette {

namespace {

const QString cidrReturnHint = QStringLiteral("   Return copies it");

uint32_t maskOf(int prefix)
{
    return prefix <= 0 ? 0u : uint32_t(0xffffffffull << (32 - prefix));
}

GeneratorAnswer::Line cidrPlainLine(const QString& kind, const QString& label, const QString& value)
{
    return {QStringLiteral("cidr.") + kind, value, label + cidrReturnHint, value, std::nullopt, std::nullopt};
}

} // namespace

QString IPv4Network::dotted(uint32_t address)
{
    return QString::number((address >> 24) & 0xff) + u'.' + QString::number((address >> 16) & 0xff) + u'.'
        + QString::number((address >> 8) & 0xff) + u'.' + QString::number(address & 0xff);
}

uint64_t IPv4Network::hostCount() const
{
    if (prefix >= 32)
        return 1;
    if (prefix == 31)
        return 2;
    return (uint64_t(1) << (32 - prefix)) - 2;
}

uint32_t IPv4Network::firstHost() const
{
    const uint32_t network = address & maskOf(prefix);
    if (prefix >= 32)
        return address;
    if (prefix == 31)
        return network;
    return network + 1;
}

GeneratorAnswer IPv4Network::answer() const
{
    const uint32_t mask = maskOf(prefix);
    const uint32_t network = address & mask;
    const uint32_t broadcast = network | ~mask;
    const QString cidrText = dotted(network) + u'/' + QString::number(prefix);
    const QString heading = address == network ? cidrText : dotted(address) + QStringLiteral(" is in ") + cidrText;

    GeneratorAnswer result{QStringLiteral("network"), {}, false};
    if (prefix >= 32) {
        result.lines = {
            {QStringLiteral("cidr.range"), dotted(network), heading + QStringLiteral(", a single host") + cidrReturnHint,
                dotted(network), std::nullopt, std::nullopt},
            cidrPlainLine(QStringLiteral("mask"), QStringLiteral("Subnet mask"), dotted(mask)),
            cidrPlainLine(QStringLiteral("wildcard"), QStringLiteral("Wildcard mask"), dotted(~mask)),
            cidrPlainLine(QStringLiteral("hosts"), QStringLiteral("Host"), QStringLiteral("1")),
        };
        return result;
    }

    const QString hostsText = prefix == 31
        ? QStringLiteral("a point to point link where both addresses are hosts (RFC 3021)")
        : QString::number(hostCount()) + QStringLiteral(" usable hosts");
    const uint32_t lastHost = prefix == 31 ? broadcast : broadcast - 1;
    result.lines.append({QStringLiteral("cidr.range"), dotted(network) + QStringLiteral(" to ") + dotted(broadcast),
        heading + QStringLiteral(", ") + hostsText + QStringLiteral("   Return copies the range"),
        dotted(network) + u'-' + dotted(broadcast),
        GeneratorAnswer::Alternate{QStringLiteral("Copy the Network as CIDR"), cidrText}, std::nullopt});
    if (prefix <= 30) {
        result.lines.append(cidrPlainLine(QStringLiteral("network"), QStringLiteral("Network address"), dotted(network)));
        result.lines.append(
            cidrPlainLine(QStringLiteral("broadcast"), QStringLiteral("Broadcast address"), dotted(broadcast)));
    }
    result.lines.append(cidrPlainLine(QStringLiteral("first"), QStringLiteral("First usable host"), dotted(firstHost())));
    result.lines.append(cidrPlainLine(QStringLiteral("last"), QStringLiteral("Last usable host"), dotted(lastHost)));
    result.lines.append(cidrPlainLine(QStringLiteral("mask"), QStringLiteral("Subnet mask"), dotted(mask)));
    result.lines.append(cidrPlainLine(QStringLiteral("wildcard"), QStringLiteral("Wildcard mask"), dotted(~mask)));
    const uint64_t addresses = uint64_t(1) << (32 - prefix);
    result.lines.append(cidrPlainLine(QStringLiteral("hosts"),
        QStringLiteral("Usable hosts, of ") + QString::number(addresses) + QStringLiteral(" addresses"),
        QString::number(hostCount())));
    return result;
}

} // namespace Features::Palette
