#pragma once

#include <optional>

namespace Features::WindowSwitcher {

// Turns the hovered task-bar button (or none) and the passing of time into
// showing a target's preview after `delay` and hiding it `grace` after the
// pointer left; moving from one shown target to another needs no hide, and
// the pointer in the preview keeps it. Times are seconds on one monotonic
// clock. Not thread-safe: its owner keeps it on one queue.
template <typename Target> class DockHoverDebouncer {
public:
    // Show `target`, or hide the preview when there is none.
    struct Output {
        std::optional<Target> target;

        static Output show(const Target& target) { return {target}; }
        static Output hide() { return {}; }
        bool operator==(const Output&) const = default;
    };

    DockHoverDebouncer(double delay, double grace)
        : m_delay(delay)
        , m_grace(grace)
    {
    }

    std::optional<Output> update(const std::optional<Target>& icon, bool inPanel, double now)
    {
        if (inPanel && m_showing) {
            m_pending.reset();
            m_leavingSince.reset();
            return std::nullopt;
        }
        if (!icon) {
            m_pending.reset();
            if (m_showing && !m_leavingSince)
                m_leavingSince = now;
            return tick(now);
        }
        m_leavingSince.reset();
        if (icon == m_showing) {
            m_pending.reset();
            return std::nullopt;
        }
        if (!m_pending || !(m_pending->target == *icon))
            m_pending = Pending{*icon, now};
        return tick(now);
    }

    std::optional<Output> tick(double now)
    {
        if (m_pending && now - m_pending->since >= m_delay) {
            m_showing = m_pending->target;
            m_pending.reset();
            m_leavingSince.reset();
            return Output::show(*m_showing);
        }
        if (m_leavingSince && now - *m_leavingSince >= m_grace) {
            m_leavingSince.reset();
            m_showing.reset();
            return Output::hide();
        }
        return std::nullopt;
    }

    // Whether a show or a hide still waits, so the owner ticks again.
    bool isWaiting() const { return m_pending || m_leavingSince; }
    const std::optional<Target>& showing() const { return m_showing; }
    void reset()
    {
        m_showing.reset();
        m_pending.reset();
        m_leavingSince.reset();
    }

private:
    struct Pending {
        Target target;
        double since = 0;
    };

    double m_delay;
    double m_grace;
    std::optional<Target> m_showing;
    std::optional<Pending> m_pending;
    std::optional<double> m_leavingSince;
};

} // namespace Features::WindowSwitcher
