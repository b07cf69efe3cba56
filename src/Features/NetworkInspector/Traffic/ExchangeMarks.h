#pragma once

#include "Features/NetworkInspector/Traffic/ExchangeTiming.h"

#include <chrono>
#include <optional>

namespace Features::NetworkInspector {

// The moments one proxy connection's exchange passed its points, each the
// first time it was reached, and the bytes a tunnel relayed each way.
struct ExchangeMarks {
    using Clock = std::chrono::steady_clock;

    std::optional<Clock::time_point> resolved;
    std::optional<Clock::time_point> connected;
    std::optional<Clock::time_point> sent;
    std::optional<Clock::time_point> firstByte;
    qint64 up = 0;
    qint64 down = 0;

    static double secondsBetween(Clock::time_point from, Clock::time_point to);
    // Sets a mark unless it is set already.
    static void mark(std::optional<Clock::time_point>& point, Clock::time_point now);

    // The phases from `startedAt` to `end`: a mark that is unset or earlier
    // than the phase before it gives no segment, and the next phase covers
    // its time. A tunnel's phases after the connection are one "open".
    ExchangeTiming timing(Clock::time_point startedAt, Clock::time_point end, bool isTunnel) const;
};

} // namespace Features::NetworkInspector
