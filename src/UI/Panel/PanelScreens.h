#pragma once

#include "Shell/Panel/PanelPlacement.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace UI {

// The desktop's screens as Shell::PanelPlacement reads them, and where a
// window dropped from the status item goes on them. GUI thread.
class PanelScreens {
public:
    static QList<Shell::PanelPlacement::Screen> all();
    static std::optional<qsizetype> primaryIndex();
    // Where a window of `size` dropped from `anchor` goes: clear of the
    // anchor and inside the work area; none with no screen at all.
    static std::optional<QPoint> origin(const QRect& anchor, QSize size);
    // The room beside the anchor on its screen; empty with no screen at all.
    static QRect room(const QRect& anchor);
};

} // namespace UI
