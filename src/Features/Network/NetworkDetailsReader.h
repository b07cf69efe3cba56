#pragma once

#include "Features/Network/NetworkDetails.h"

namespace Platform {
class NetworkBackends;
}

namespace Features::Network {

// Takes a snapshot of the connection's facts; each missing piece leaves only
// its own field empty. Never waits on a service.
class NetworkDetailsReader {
public:
    static NetworkDetails current(Platform::NetworkBackends& network, bool includeName);
};

} // namespace Features::Network
