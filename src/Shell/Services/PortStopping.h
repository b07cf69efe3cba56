#pragma once

#include "Shell/Services/ListeningPorts.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace Shell {

// Asking a listening port's program to stop, as the system monitor's ports
// card does; the ports feature provides it. GUI thread.
class PortStopping {
public:
    virtual ~PortStopping() = default;

    // Asks the program to stop when it is the person's, not this one, and
    // still the program that was read; a refusal or failure becomes the
    // stop failure.
    virtual void stopProgram(const ListeningPorts::Port& port) = 0;
    // Why the last stop did nothing, until one goes through.
    virtual std::optional<QString> stopFailure() const = 0;
    // Calls `changed`, within `receiver`'s life, when the stop failure changes.
    virtual void watchStopFailure(QObject* receiver, std::function<void()> changed) const = 0;
};

} // namespace Shell
