#pragma once

#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QByteArray>

namespace Features::NetworkInspector {

struct RequestDestination;

// A plain request's head as the proxy sends it on to its origin: its target
// in origin form (RFC 9112 §3.2.2) and, for an absolute target, one Host
// field naming the target's authority in place of the client's; none of the
// client's hop-by-hop fields (HopByHop), nor its Proxy-Authorization, which
// was for this proxy; an offer to switch protocols kept with its
// "Connection: upgrade"; a Content-Length that a coding overrules dropped;
// every other field line as the client wrote it, each ending in CR LF. The
// method and version go as sent.
class ForwardedHead {
public:
    // `received`: the whole head as it came, through its empty line.
    static QByteArray of(QByteArrayView received, const HttpMessage::Head& head, const RequestDestination& where);
};

} // namespace Features::NetworkInspector
