#pragma once

#include "Features/WaterReminder/WaterHours.h"

namespace Features::WaterReminder {

// How often the reminder comes (seconds), within which hours, and how soon
// a held-back one is tried again (seconds).
struct WaterPlan {
    double interval = 3600;
    WaterHours hours;
    double retry = 300;

    bool operator==(const WaterPlan&) const = default;
};

} // namespace Features::WaterReminder
