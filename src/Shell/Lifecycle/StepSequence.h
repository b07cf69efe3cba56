#pragma once

#include <QList>
#include <QMap>

#include <functional>

namespace Shell {

// Runs the steps that are present in the fixed order of their enumeration,
// whatever the previous step did. Features add their step at its place; two
// features may share a place (each registers its own shortcuts at one step),
// and then both run, in the order they were added.
template <typename Step> class StepSequence {
public:
    void add(Step step, std::function<void()> action) { m_actions[step].append(std::move(action)); }
    bool has(Step step) const { return m_actions.contains(step); }

    // Called before each step runs; tests record the order with it.
    void observe(std::function<void(Step)> observer) { m_observer = std::move(observer); }

    void run() const
    {
        // QMap keeps its keys sorted, which is the enumeration's order.
        for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
            if (m_observer)
                m_observer(it.key());
            for (const std::function<void()>& action : it.value())
                if (action)
                    action();
        }
    }

private:
    QMap<Step, QList<std::function<void()>>> m_actions;
    std::function<void(Step)> m_observer;
};

} // namespace Shell
