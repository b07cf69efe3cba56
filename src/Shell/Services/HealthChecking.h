#pragma once

#include <functional>
#include <optional>

class QObject;

namespace Shell {

// The health check as the System page's machine card runs it and shows its
// verdict; the alerts feature provides it. GUI thread.
class HealthChecking {
public:
    virtual ~HealthChecking() = default;

    // Starts a check unless one is under way.
    virtual void run() = 0;
    virtual bool isRunning() const = 0;
    // How many findings of the last report need review; nothing before the
    // first report.
    virtual std::optional<int> reviewableCount() const = 0;
    // Calls `changed`, within `receiver`'s life, when a check starts or ends.
    virtual void watch(QObject* receiver, std::function<void()> changed) const = 0;
};

} // namespace Shell
