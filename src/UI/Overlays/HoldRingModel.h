#pragma once

#include <QString>

#include <chrono>

namespace UI {

// What the hold ring shows: its text and how far the ring has filled. The
// ring fills at constant speed from the moment it is shown and is full when
// the hold time is up; times are readings of the monotonic clock.
class HoldRingModel {
public:
    using Clock = std::chrono::steady_clock;

    // Starts again from empty with a new text and hold time. A hold time that
    // is not a positive number fills the ring at once.
    void show(const QString& text, double seconds, Clock::time_point now);

    QString text() const { return m_text; }
    // 0 before the first show, 1 from the end of the hold on.
    double progress(Clock::time_point now) const;
    bool isFull(Clock::time_point now) const { return progress(now) >= 1.0; }

private:
    QString m_text;
    bool m_shown = false;
    Clock::time_point m_start{};
    Clock::duration m_duration{};
};

} // namespace UI
