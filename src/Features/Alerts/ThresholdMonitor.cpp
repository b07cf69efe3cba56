#include "Features/Alerts/ThresholdMonitor.h"

#include "Core/Settings/Records/Threshold.h"

namespace Features::Alerts {

bool ThresholdMonitor::shouldNotify(const Core::Threshold& threshold, double value, double now)
{
    if (!threshold.isEnabled) {
        m_states.remove(threshold.id);
        return false;
    }
    State state = m_states.value(threshold.id);
    const bool above = threshold.direction == Core::Threshold::Direction::above;
    // A reading that is not a number compares false both ways: nothing changes.
    const bool bad = above ? value >= threshold.value : value <= threshold.value;
    if (!bad) {
        const bool pastMargin = above ? value < threshold.value - threshold.hysteresis
                                      : value > threshold.value + threshold.hysteresis;
        if (pastMargin)
            state.isTriggered = false;
        m_states.insert(threshold.id, state);
        return false;
    }
    if (state.isTriggered) {
        m_states.insert(threshold.id, state);
        return false;
    }
    const bool allowed = !state.lastFiredAt || now - *state.lastFiredAt >= threshold.cooldown;
    if (allowed) {
        state.isTriggered = true;
        state.lastFiredAt = now;
    }
    m_states.insert(threshold.id, state);
    return allowed;
}

} // namespace Features::Alerts
