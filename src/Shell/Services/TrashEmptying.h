#pragma once

#include <functional>

class QObject;

namespace Shell {

// Emptying the Trash, as other features' Empty Trash controls start it (the
// quick actions' tile); Trash provides it. GUI thread.
class TrashEmptying {
public:
    virtual ~TrashEmptying() = default;

    // While a request runs, from the measuring until the outcome.
    virtual bool isBusy() const = 0;
    // Asks before emptying and tells the outcome, as the status menu's line does.
    virtual void begin() = 0;
    // Calls `changed`, within `context`'s life, whenever a request starts or ends.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
