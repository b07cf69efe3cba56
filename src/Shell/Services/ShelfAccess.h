#pragma once

#include <functional>

class QMimeData;
class QObject;

namespace Shell {

// The Shelf as other features reach it: how much it holds, taking what is
// dropped elsewhere (the notch hub) and showing its panel. GUI thread.
class ShelfAccess {
public:
    virtual ~ShelfAccess() = default;

    virtual int count() const = 0;
    // Whether a drop carries anything the Shelf takes.
    virtual bool accepts(const QMimeData& drop) const = 0;
    // Puts what the drop carries on the Shelf, in order; how many entries it made.
    virtual int take(const QMimeData& drop) = 0;
    virtual void show() = 0;
    // Calls `changed`, within `context`'s life, whenever what it holds changes.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
