#pragma once

#include <QString>

#include <optional>

namespace Features::Network {

// What one connectivity check found.
struct NetworkProbeResult {
    std::optional<double> latency; // seconds
    std::optional<double> jitter;
    std::optional<QString> publicIP;
    std::optional<QString> failure;

    bool operator==(const NetworkProbeResult&) const = default;
};

} // namespace Features::Network
