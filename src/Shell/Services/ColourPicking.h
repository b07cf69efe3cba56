#pragma once

#include "Core/Colour/PickedColor.h"

#include <QList>

#include <functional>
#include <optional>

class QObject;

namespace Shell {

// Picking a colour from the screen, as other features' controls start it and
// show its picks (the quick actions' colour tile); the colour picker
// provides it. GUI thread.
class ColourPicking {
public:
    virtual ~ColourPicking() = default;

    // The last picks, newest first.
    virtual const QList<Core::PickedColor>& recent() const = 0;
    virtual Core::PickedColor::Format format() const = 0;
    virtual void setFormat(Core::PickedColor::Format format) = 0;
    virtual bool isPicking() const = 0;
    // The colour last copied, while the clipboard still holds it.
    virtual const std::optional<Core::PickedColor>& onClipboard() const = 0;
    // Ignored while the sampler is up.
    virtual void pick() = 0;
    virtual void copy(const Core::PickedColor& colour) = 0;
    // Calls `changed`, within `context`'s life, whenever any of the above changes.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
