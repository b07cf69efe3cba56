#pragma once

#include <QString>

#include <optional>

namespace Features::Battery {

// The power adapter the machine runs on, with what it reports of itself.
struct PowerAdapterInfo {
    std::optional<QString> name;
    std::optional<int> watts;    // rated power
    std::optional<double> volts; // delivered voltage
    std::optional<double> amps;  // delivered current

    // "96 W, 20.0 V", "96 W" or "20.0 V"; nothing without watts and volts.
    std::optional<QString> label() const;

    bool operator==(const PowerAdapterInfo&) const = default;
};

} // namespace Features::Battery
