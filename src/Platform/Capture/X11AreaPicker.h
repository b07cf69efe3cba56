#pragma once

#include "Platform/Capture/AreaPicker.h"

#include <chrono>
#include <functional>

namespace Platform::Linux {

// An override-redirect overlay on every screen showing the screen as it was,
// dimmed: drag an area, or press Space and click a window; Escape cancels.
// The overlays are unmapped and the server synced before the answer, then
// the windows beneath get `settle` to draw themselves again.
class X11AreaPicker : public AreaPicker {
public:
    // `windowUnderPointer` names the top-level window under the pointer once
    // the overlays are gone.
    X11AreaPicker(bool x11Session, std::function<std::optional<quint64>()> windowUnderPointer,
                  std::function<std::optional<QRect>(quint64)> frameOf,
                  std::chrono::milliseconds settle = std::chrono::milliseconds(120));

    Base::Result<std::optional<PickedArea>> pick(Start start, const QString& hint = QString()) override;

private:
    bool m_x11Session;
    std::function<std::optional<quint64>()> m_windowUnderPointer;
    std::function<std::optional<QRect>(quint64)> m_frameOf;
    std::chrono::milliseconds m_settle;
};

} // namespace Platform::Linux
