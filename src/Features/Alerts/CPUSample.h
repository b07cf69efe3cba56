#pragma once

namespace Features::Alerts {

// One CPU load reading of the sampler: when, and the load as a share of 1.
struct CPUSample {
    double at = 0; // seconds
    double value = 0;

    bool operator==(const CPUSample&) const = default;
};

} // namespace Features::Alerts
