#pragma once

namespace Features::Network {

// One point of the throughput history, in bytes per second.
struct NetworkSample {
    double download = 0;
    double upload = 0;
    bool operator==(const NetworkSample&) const = default;
};

} // namespace Features::Network
