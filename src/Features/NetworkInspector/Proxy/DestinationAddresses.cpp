#include "Features/NetworkInspector/Proxy/DestinationAddresses.h"

#include "Platform/Network/Proxy/ProxySockets.h"
#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <algorithm>

namespace Features::NetworkInspector {

QString DestinationAddresses::lookUpName(const QString& host)
{
    qsizetype start = 0;
    qsizetype end = host.size();
    while (start < end && (host.at(start) == u'[' || host.at(start) == u']'))
        ++start;
    while (end > start && (host.at(end - 1) == u'[' || host.at(end - 1) == u']'))
        --end;
    QString name = host.mid(start, end - start);
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

// A host written as an address needs no look-up, and asking the resolver's
// threads would cost two thread hops for nothing.
QList<QByteArray> DestinationAddresses::literal(const QString& host)
{
    const QByteArray address = Platform::SocketEndpoint::addressFrom(lookUpName(host));
    return address.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{address};
}

QList<QByteArray> DestinationAddresses::of(Platform::ProxySockets& sockets, const QString& host)
{
    const QString name = lookUpName(host);
    if (name.isEmpty())
        return {};
    const QList<QByteArray> written = literal(name);
    return written.isEmpty() ? sockets.resolve(name) : written;
}

bool DestinationAddresses::isThisMachine(const QByteArray& address)
{
    const bool unspecified = (address.size() == 4 || address.size() == 16) && address.count('\0') == address.size();
    return unspecified || Platform::SocketEndpoint::isLoopback(address);
}

bool DestinationAddresses::resolveToThisMachine(Platform::ProxySockets& sockets, const QString& host)
{
    const QList<QByteArray> addresses = of(sockets, host);
    return std::any_of(addresses.cbegin(), addresses.cend(), isThisMachine);
}

} // namespace Features::NetworkInspector
