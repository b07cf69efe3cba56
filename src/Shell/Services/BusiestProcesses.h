#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace Shell {

// What the process list lends the system monitor's battery card: the power
// each process of the latest sample draws, with a call back on each new
// sample; the processes feature provides it. GUI thread.
class BusiestProcesses {
public:
    struct Draw {
        QString name;
        std::optional<QString> executablePath;
        bool hasCounters = false;
        double watts = 0;
    };

    virtual ~BusiestProcesses() = default;

    // Nothing while the process list is not sampling.
    virtual std::optional<QList<Draw>> draws() const = 0;
    // Calls `changed`, within `receiver`'s life, on every new sample.
    virtual void watch(QObject* receiver, std::function<void()> changed) const = 0;
};

} // namespace Shell
