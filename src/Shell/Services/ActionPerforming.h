#pragma once

#include "Shell/Palette/Action.h"

#include <QString>

#include <functional>
#include <optional>

namespace Shell {

// Runs a palette row by its id as its shortcut would, opening the palette
// only when the row needs it, then handing focus back to an application if
// asked (the hub's tiles, the radial menu's wedges); the shortcuts feature
// provides it. GUI thread.
class ActionPerforming {
public:
    // A row that works on the app in front runs this long after it is back.
    static constexpr int frontAppDelayMs = 120;

    // The row for an id the catalogue does not hold.
    using Fallback = std::function<std::optional<Action>(const QString& actionID)>;

    virtual ~ActionPerforming() = default;

    // Says so on screen when no row has the id any more.
    virtual void perform(const QString& actionID, const QString& title, const std::optional<QString>& handingBackTo,
                         const Fallback& fallback) = 0;
};

} // namespace Shell
