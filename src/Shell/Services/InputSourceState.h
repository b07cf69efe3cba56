#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace Shell {

// The keyboard's selected input source as other features show it (the
// notch hub's chip). GUI thread.
class InputSourceState {
public:
    struct Reading {
        // The short label ("EN"), where the source has one.
        std::optional<QString> abbreviation;
        std::optional<QString> name;
    };

    virtual ~InputSourceState() = default;

    // None while the input sources are not being read.
    virtual std::optional<Reading> reading() const = 0;
    // Calls `changed`, within `context`'s life, whenever the source or its reading changes.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
