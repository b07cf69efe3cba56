#pragma once

#include "Base/Result.h"

#include <QRect>
#include <QString>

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
    // `dragOnly`: an area, never a window.
    enum class Start { area, window, dragOnly };

    virtual ~AreaPicker() = default;
    // `hint`, when given, shows near the top of every screen.
    virtual Base::Result<std::optional<PickedArea>> pick(Start start, const QString& hint = QString()) = 0;
};

} // namespace Platform
