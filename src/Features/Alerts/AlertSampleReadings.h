#pragma once

#include <optional>

namespace Features::Alerts {

// What one pass of the sampler read off the GUI thread: the battery's
// charge and whether the adapter powers the computer, and the lowest free
// share of the mounted volumes in percent.
struct AlertSampleReadings {
    struct Battery {
        double percent = 0;
        bool onAdapter = false;
    };
    std::optional<Battery> battery;
    std::optional<double> lowestFreePercent;
};

} // namespace Features::Alerts
