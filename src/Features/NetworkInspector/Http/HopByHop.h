#pragma once

#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

namespace Features::NetworkInspector {

// The fields of a message that belong to the connection it came on, not to
// the message (RFC 9110 §7.6.1): Connection and every field it names,
// Proxy-Connection, Keep-Alive, TE and Upgrade. A proxy keeps them to their
// hop. A field the message is framed or routed by (Content-Length,
// Transfer-Encoding, Host) is never taken for one, whatever Connection
// names: the next hop would read another message than the proxy did.
class HopByHop {
public:
    // The lower-cased names of the hop's fields among `headers`.
    static QSet<QByteArray> fieldsIn(const HttpMessage::Headers& headers);
    // The protocols a request offers to switch to: those its Upgrade names,
    // when its Connection names "upgrade" (RFC 9110 §7.8); none otherwise.
    static QStringList offeredProtocols(const HttpMessage::Headers& request);
    // Whether a 101 with `reply`'s fields switches to protocols that were
    // offered, and to one at least (a server may switch to no other).
    static bool switchesAsOffered(const HttpMessage::Headers& reply, const QStringList& offered);
};

} // namespace Features::NetworkInspector
