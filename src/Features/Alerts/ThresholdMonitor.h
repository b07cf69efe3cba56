#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Core {
struct Threshold;
}

namespace Features::Alerts {

// Turns a stream of readings into at most one notification per crossing of
// a threshold's limit: it re-arms only once the reading is back past the
// limit by more than the hysteresis, and two notifications of one id are at
// least the cooldown apart. Each id keeps its own state.
class ThresholdMonitor {
public:
    struct State {
        bool isTriggered = false;
        std::optional<double> lastFiredAt; // seconds on the caller's clock

        bool operator==(const State&) const = default;
    };

    // Whether a notification is due for `value` at `now` (seconds).
    bool shouldNotify(const Core::Threshold& threshold, double value, double now);

    void forget(const QString& id) { m_states.remove(id); }
    void forgetAll() { m_states.clear(); }
    const QHash<QString, State>& states() const { return m_states; }

private:
    QHash<QString, State> m_states;
};

} // namespace Features::Alerts
