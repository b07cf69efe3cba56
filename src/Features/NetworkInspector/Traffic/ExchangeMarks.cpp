#include "Features/NetworkInspector/Traffic/ExchangeMarks.h"

namespace Features::NetworkInspector {

namespace {

using Phase = ExchangeTiming::Phase;

} // namespace

double ExchangeMarks::secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void ExchangeMarks::mark(std::optional<Clock::time_point>& point, Clock::time_point now)
{
    if (!point)
        point = now;
}

ExchangeTiming ExchangeMarks::timing(Clock::time_point startedAt, Clock::time_point end, bool isTunnel) const
{
    ExchangeTiming timing;
    Clock::time_point cursor = startedAt;
    const auto step = [&](Phase phase, const std::optional<Clock::time_point>& point) {
        if (!point || *point < cursor)
            return;
        timing.segments.append({phase, secondsBetween(startedAt, cursor), secondsBetween(cursor, *point)});
        cursor = *point;
    };
    step(Phase::resolve, resolved);
    step(Phase::connect, connected);
    if (isTunnel) {
        if (connected && end >= cursor)
            timing.segments.append({Phase::open, secondsBetween(startedAt, cursor), secondsBetween(cursor, end)});
    } else {
        step(Phase::send, sent);
        step(Phase::wait, firstByte);
        if (firstByte && end >= cursor)
            timing.segments.append({Phase::receive, secondsBetween(startedAt, cursor), secondsBetween(cursor, end)});
    }
    timing.total = secondsBetween(startedAt, end);
    return timing;
}

} // namespace Features::NetworkInspector
