#pragma once

#include "Core/InputTap/InputEvent.h"

namespace Features::Input {

// Rules compare events by their own timestamps, in milliseconds.
namespace EventTime {

inline double milliseconds(const Core::InputEvent& event)
{
    return double(event.timestamp) / 1'000'000.0;
}

// True when `now` is at or after `since` and less than `limit` after it.
inline bool within(double now, double since, double limit)
{
    const double difference = now - since;
    return difference >= 0 && difference < limit;
}

} // namespace EventTime

} // namespace Features::Input
