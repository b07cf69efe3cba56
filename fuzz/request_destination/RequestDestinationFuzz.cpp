#include "FuzzTarget.h"

#include "Features/NetworkInspector/Http/RequestDestination.h"
#include "Features/NetworkInspector/Http/RequestTarget.h"
#include "Features/NetworkInspector/Proxy/DestinationAddresses.h"
#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <cstring>

using namespace Features::NetworkInspector;

// A request's head comes from any local client. The host it names is the one
// text the block rules check, the record shows and the resolver looks up: a
// byte the C library would stop at (a NUL) would have it connect elsewhere
// than the rules and the record say.
TESSARY_FUZZ_TARGET(RequestDestination)
{
    const std::optional<HttpMessage::Head> head = HttpMessage::parseRequest(fuzzBytes(data, size));
    if (!head)
        return 0;
    const RequestDestination where = RequestDestination::of(*head);
    if (where.problem != RequestDestination::Problem::none)
        return 0;
    const QString& host = where.hostPort.host;
    if (!RequestTarget::isHost(host) || !where.url.contains(host))
        __builtin_trap();
    // What the resolver and the address reader are given, read as the C library reads it.
    const QByteArray name = DestinationAddresses::lookUpName(host).toUtf8();
    if (std::strlen(name.constData()) != size_t(name.size()))
        __builtin_trap();
    const QList<QByteArray> literal = DestinationAddresses::literal(host);
    if (!literal.isEmpty() && literal.first() != Platform::SocketEndpoint::addressFrom(QString::fromUtf8(name)))
        __builtin_trap();
    return 0;
}
