#include "Shell/Panel/PanelPlacement.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Shell::PanelPlacement;

// Two screens side by side; the first has a 30-high bar along its top, the
// second a 40-high bar along its bottom.
const QList<PanelPlacement::Screen> screens{
    {QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)},
    {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 984)},
};
const QSize panel(340, 480);

struct PlacementCase {
    const char* name;
    QRect anchor;
    QSize panel;
    QPoint origin;
};

TEST(PanelPlacement, HangsUnderTheAnchorAndStaysInsideTheUsableArea)
{
    const PlacementCase rows[] = {
        {"under a status item", QRect(900, 4, 24, 22), panel, QPoint(742, 32)},
        {"at the pointer", QRect(1000, 500, 0, 0), panel, QPoint(830, 502)},
        {"at the right edge", QRect(1900, 4, 20, 22), panel, QPoint(1920 - 340 - 8, 32)},
        {"at the left edge", QRect(0, 4, 20, 22), panel, QPoint(8, 32)},
        // The bar is at the bottom: the panel sits on it, 8 above.
        {"on the second screen's bottom bar", QRect(3100, 1000, 20, 20), panel, QPoint(3200 - 340 - 8, 984 - 480 - 8)},
        // Grown taller than fits under the anchor: the top moves up, though
        // never over the bar.
        {"grown tall", QRect(1000, 500, 0, 0), QSize(340, 800), QPoint(830, 1080 - 800 - 8)},
        {"grown taller than the usable area", QRect(900, 4, 24, 22), QSize(340, 1050), QPoint(742, 32)},
    };
    for (const PlacementCase& row : rows)
        EXPECT_EQ(PanelPlacement::origin(row.anchor, row.panel, screens, 0), row.origin) << row.name;
}

// A tray that reserves no strip leaves the whole screen usable: the panel
// keeps clear of the status item's rows all the same, and its room is only
// what lies beside them.
TEST(PanelPlacement, KeepsClearOfAnIconInATrayThatReservesNoStrip)
{
    const QList<PanelPlacement::Screen> whole{{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768)}};
    const QRect bottomIcon(671, 742, 24, 26);
    const QRect topIcon(1300, 0, 24, 26);
    struct RoomCase {
        const char* name;
        QRect anchor;
        QSize panel;
        QRect room;
        QPoint origin;
    };
    const RoomCase rows[] = {
        {"at the bottom", bottomIcon, panel, QRect(0, 0, 1366, 742), QPoint(513, 742 - 480 - 8)},
        {"at the bottom, grown to the room", bottomIcon, QSize(340, PanelPlacement::tallestPanel(742)),
         QRect(0, 0, 1366, 742), QPoint(513, 2)},
        {"at the top", topIcon, panel, QRect(0, 26, 1366, 742), QPoint(1366 - 340 - 8, 28)},
        {"at the pointer", QRect(600, 700, 0, 0), panel, QRect(0, 0, 1366, 768), QPoint(430, 768 - 480 - 8)},
    };
    for (const RoomCase& row : rows) {
        EXPECT_EQ(PanelPlacement::room(row.anchor, whole.first()), row.room) << row.name;
        const std::optional<QPoint> origin = PanelPlacement::origin(row.anchor, row.panel, whole, 0);
        EXPECT_EQ(origin, row.origin) << row.name;
        if (origin && !row.anchor.isEmpty()) {
            EXPECT_FALSE(QRect(*origin, row.panel).intersects(row.anchor)) << row.name;
        }
    }
}

TEST(PanelPlacement, AnAnchorOnNoScreenUsesThePrimaryAndNoScreenMovesNothing)
{
    struct NowhereCase {
        const char* name;
        QRect anchor;
        QSize panel;
        std::optional<qsizetype> primary;
        std::optional<QPoint> origin;
    };
    const NowhereCase rows[] = {
        {"the second screen primary", QRect(-500, -500, 0, 0), panel, 1, QPoint(1920 + 8, 2)},
        {"the first screen primary", QRect(-500, -500, 0, 0), panel, 0, QPoint(8, 32)},
        // Beside the first screen's rows but off it: its whole usable area
        // is the room, none of it taken for the anchor's band.
        {"an anchor off its screen, tall", QRect(-100, 500, 20, 20), QSize(340, 800), 0, QPoint(8, 1080 - 800 - 8)},
        {"no primary", QRect(-500, -500, 0, 0), panel, std::nullopt, std::nullopt},
    };
    for (const NowhereCase& row : rows)
        EXPECT_EQ(PanelPlacement::origin(row.anchor, row.panel, screens, row.primary), row.origin) << row.name;
    EXPECT_EQ(PanelPlacement::origin(QRect(10, 10, 0, 0), panel, {}, 0), std::nullopt);
}

} // namespace
