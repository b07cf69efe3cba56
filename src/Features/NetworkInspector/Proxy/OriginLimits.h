#pragma once

#include <chrono>

namespace Features::NetworkInspector {

// How long the proxy waits on the origin of a plain request, and how many
// connections it holds open to one origin at once. An origin that accepts
// and never answers would otherwise keep both sides open for ever.
struct OriginLimits {
    // No reply byte this long after the proxy began connecting to the origin
    // is answered 504; request-body bytes still coming from the client count
    // as the exchange moving.
    std::chrono::milliseconds firstByte{60000};
    // Once the reply has begun, the origin may fall silent this long; time
    // spent waiting for the client to take what came does not count.
    std::chrono::milliseconds betweenBytes{60000};
    // A request past this many open to one address and port waits for one of
    // them to end, at most `slotWait` (as long as connecting may take), and
    // is answered 504 after that.
    int connectionsPerOrigin = 64;
    std::chrono::milliseconds slotWait{30000};
    // Of the origins' connections kept open for their clients' next
    // requests, at most this many are idle at once: past them the oldest
    // closes.
    int idleConnections = 256;
};

} // namespace Features::NetworkInspector
