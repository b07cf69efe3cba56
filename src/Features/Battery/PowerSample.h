#pragma once

#include <QDateTime>

namespace Features::Battery {

// The battery's charge at one moment.
struct PowerSample {
    QDateTime at;
    int percentage = 0;
    bool isCharging = false;

    bool operator==(const PowerSample&) const = default;
};

} // namespace Features::Battery
