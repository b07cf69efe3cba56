#pragma once

#include <QSizeF>

namespace Features::WindowSwitcher {

// The switcher view's arithmetic: tiles of a fixed size in as many columns
// as fit the widest the view may be, a few rows before the grid scrolls.
struct SwitcherLayout {
    struct Metrics {
        double tileWidth;
        double tileHeight;
        double insetAbove;
        int rowsShown;
        QSizeF picture;
        double icon;
        QSizeF emptyState;
    };

    static const Metrics& metrics(bool previews);
    static SwitcherLayout of(int visibleItems, bool previews, double maxWidth, double spacing, double padding);

    int columns = 1;
    int rows = 1;
    int rowsShown = 1;
    double width = 0;
    double gridHeight = 0;
    bool scrolls = false;
};

} // namespace Features::WindowSwitcher
