#pragma once

#include <functional>

namespace Features::Automation {

struct AutomationEvent;

// One watcher of what rules react to. It runs between `start` and `stop`,
// takes a fresh reading when it starts (so it never reports what changed
// while it was stopped) and reports on the GUI thread.
class AutomationEventSource {
public:
    using Report = std::function<void(const AutomationEvent&)>;

    virtual ~AutomationEventSource() = default;

    virtual void start(Report report) = 0;
    virtual void stop() = 0;
    // The rules changed: a source that plans from them plans again.
    virtual void replan() {}
};

} // namespace Features::Automation
