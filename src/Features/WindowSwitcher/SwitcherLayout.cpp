#include "Features/WindowSwitcher/SwitcherLayout.h"

#include <algorithm>
#include <cmath>

namespace Features::WindowSwitcher {

const SwitcherLayout::Metrics& SwitcherLayout::metrics(bool previews)
{
    static const Metrics withPictures{208, 168, 6, 3, {196, 124}, 16, {416, 168}};
    static const Metrics withIcons{116, 116, 0, 4, {0, 0}, 64, {232, 116}};
    return previews ? withPictures : withIcons;
}

SwitcherLayout SwitcherLayout::of(int visibleItems, bool previews, double maxWidth, double spacing, double padding)
{
    const Metrics& tile = metrics(previews);
    const int count = std::max(visibleItems, 1);
    const int fit = int(std::trunc((maxWidth - 2 * padding + spacing) / (tile.tileWidth + spacing)));
    SwitcherLayout layout;
    layout.columns = fit < 1 ? 1 : std::min(count, fit);
    layout.rows = int(std::ceil(double(count) / layout.columns));
    layout.rowsShown = std::min(layout.rows, tile.rowsShown);
    layout.scrolls = layout.rows > tile.rowsShown;
    layout.gridHeight = (tile.tileHeight + spacing) * layout.rowsShown - spacing;
    layout.width = 2 * padding + (tile.tileWidth + spacing) * layout.columns - spacing;
    return layout;
}

} // namespace Features::WindowSwitcher
