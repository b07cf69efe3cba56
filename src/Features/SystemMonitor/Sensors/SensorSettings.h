#pragma once

#include <QString>

#include <optional>

namespace Platform {
class UserDefaults;
}

namespace Features::SystemMonitor {

// The sensors' key over the one settings store.
class SensorSettings {
public:
    static const QString pollIntervalKey; // "sensors.pollInterval"

    // Seconds between polls: a stored value above 0 held within 2...30;
    // absent, 0, negative or not a number gives 5.
    static double pollInterval(const Platform::UserDefaults& store);
    static double pollInterval(std::optional<double> stored);
};

} // namespace Features::SystemMonitor
