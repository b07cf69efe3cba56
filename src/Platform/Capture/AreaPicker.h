#pragma once

#include "Base/Result.h"

#include <QRect>

#include <optional>

namespace Platform {

// What the person picked on the screen: a dragged area, or a window (Space,
// then a click) with its frame.
struct PickedArea {
    QRect area;
    std::optional<quint64> window;
};

// Lets the person drag an area of the screen or, after Space, click a
// window; Escape cancels. The overlays are gone from the screen before the
// answer comes. Blocks its caller, which is never the GUI thread; nothing
// when the person cancelled.
class AreaPicker {
public:
    enum class Start { area, window };

    virtual ~AreaPicker() = default;
    virtual Base::Result<std::optional<PickedArea>> pick(Start start) = 0;
};

} // namespace Platform
