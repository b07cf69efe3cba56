#pragma once

#include <QMap>

#include <functional>

namespace Shell {

// Runs the steps that are present in the fixed order of their enumeration,
// whatever the previous step did. Features add their step at its place.
template <typename Step> class StepSequence {
public:
    void set(Step step, std::function<void()> action) { m_actions.insert(step, std::move(action)); }
    bool has(Step step) const { return m_actions.contains(step); }

    // Called before each step runs; tests record the order with it.
    void observe(std::function<void(Step)> observer) { m_observer = std::move(observer); }

    void run() const
    {
        // QMap keeps its keys sorted, which is the enumeration's order.
        for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
            if (m_observer)
                m_observer(it.key());
            if (it.value())
                it.value()();
        }
    }

private:
    QMap<Step, std::function<void()>> m_actions;
    std::function<void(Step)> m_observer;
};

} // namespace Shell
