#pragma once

#include <chrono>
#include <optional>

namespace UI {

// When the overlay's message is shown, fades and goes. Every message raises
// the generation and restarts the hold; a fade that finds a newer generation
// when it ends leaves the panel alone. Times are readings of one monotonic
// clock, so tests drive it without waiting.
class HUDTimeline {
public:
    using Milliseconds = std::chrono::milliseconds;

    struct Durations {
        Milliseconds hold{1400};
        Milliseconds fade{250};
    };

    enum class Phase { hidden, shown, fading };

    HUDTimeline();
    explicit HUDTimeline(Durations durations);

    // A new message at `now`; gives its generation.
    int show(Milliseconds now);
    // Applies everything that is due at `now`, oldest first.
    void advance(Milliseconds now);
    // When `advance` next has something to do; nothing while idle.
    std::optional<Milliseconds> nextDeadline() const;

    Phase phase() const { return m_phase; }
    int generation() const { return m_generation; }
    const Durations& durations() const { return m_durations; }

private:
    struct Fade {
        int generation;
        Milliseconds ends;
    };

    Durations m_durations;
    Phase m_phase = Phase::hidden;
    int m_generation = 0;
    std::optional<Milliseconds> m_holdEnds;
    std::optional<Fade> m_fade;
};

} // namespace UI
