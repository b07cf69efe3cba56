#include "Features/WindowSwitcher/DockPreviewPlacement.h"

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

TEST(DockPreviewPlacement, BesideTheButtonOnTheTaskBarsEdgeAndInsideItsDisplay)
{
    // An 800 by 600 primary display; a second one of 1000 by 700 to its right.
    const QList<QRectF> screens{QRectF(0, 0, 800, 600), QRectF(800, -100, 1000, 700)};
    struct Case {
        DockEdge edge;
        QRectF icon; // y-down
        QSizeF content;
        QRectF expected; // y-up
    };
    const Case cases[] = {
        {DockEdge::bottom, {100, 530, 64, 64}, {300, 150}, {4, 76, 300, 150}},
        {DockEdge::left, {0, 200, 64, 64}, {284, 200}, {70, 268, 284, 200}},
        {DockEdge::right, {736, 200, 64, 64}, {284, 200}, {446, 268, 284, 200}},
        // A task bar along the top: below the button.
        {DockEdge::top, {368, 6, 64, 64}, {300, 150}, {250, 374, 300, 150}},
        // Larger than the display: the top edge stays 4 inside.
        {DockEdge::left, {0, 200, 64, 64}, {284, 900}, {70, -304, 284, 900}},
        // A button on the second display is clamped against that one.
        {DockEdge::bottom, {1750, 630, 40, 40}, {300, 150}, {1496, -24, 300, 150}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(DockPreviewPlacement::frame(each.content, each.icon, each.edge, screens, screens.first()),
                  each.expected)
            << each.icon.x() << "," << each.icon.y();
    // No display at all: off every screen, nothing else.
    EXPECT_EQ(DockPreviewPlacement::frame({300, 150}, {100, 530, 64, 64}, DockEdge::bottom, {}),
              QRectF(-304, -154, 300, 150));
}
