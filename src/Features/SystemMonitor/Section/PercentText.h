#pragma once

#include <QString>

#include <optional>

namespace Features::SystemMonitor {

// A fraction as the monitor's cards write it: 100 × the fraction to the
// nearest whole number, halves away from zero, then "%" (0.125 is 13%).
class PercentText {
public:
    // Unclamped (1.05 is 105%); a fraction that is not a number is "—".
    static QString of(double fraction);
    // "—" for an absent fraction.
    static QString orDash(std::optional<double> fraction);
    static QString dash();
};

} // namespace Features::SystemMonitor
