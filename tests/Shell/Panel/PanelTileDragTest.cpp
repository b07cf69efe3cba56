#include "Shell/Panel/PanelTileDrag.h"
#include "Shell/Panel/PanelTileOrder.h"

#include "Core/Settings/Records/SectionListText.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using SectionListText::sections;
using SectionListText::text;
using TimePoint = Shell::PanelTileDrag::TimePoint;

struct OrderCase {
    PanelSection dragged;
    PanelSection target;
    const char* expected;
};

TEST(PanelTileOrder, TheDraggedTileTakesTheTargetsPlace)
{
    const QList<PanelSection> order = sections(QStringLiteral("system network battery disks"));
    const OrderCase cases[] = {
        {PanelSection::system, PanelSection::battery, "network battery system disks"},
        {PanelSection::disks, PanelSection::network, "system disks network battery"},
        {PanelSection::network, PanelSection::battery, "system battery network disks"},
        {PanelSection::battery, PanelSection::battery, "system network battery disks"},
        {PanelSection::timer, PanelSection::battery, "system network battery disks"},
        {PanelSection::system, PanelSection::timer, "system network battery disks"},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(text(Shell::PanelTileOrder::moving(c.dragged, c.target, order)), QString::fromLatin1(c.expected))
            << Core::nameOf(c.dragged).toStdString() << " over " << Core::nameOf(c.target).toStdString();
    }
}

// Four tiles in two columns of 100 x 50 points.
class PanelTileDragTest : public ::testing::Test {
protected:
    void SetUp() override { layOut(order); }
    // As the grid does after every change of the order.
    void layOut(const QList<PanelSection>& tiles)
    {
        for (qsizetype index = 0; index < tiles.size(); ++index)
            drag.setFrame(tiles[index], QRectF(100 * (index % 2), 50 * (index / 2), 100, 50));
    }

    const QList<PanelSection> order = sections(QStringLiteral("system network battery disks"));
    const TimePoint someTime = TimePoint(std::chrono::seconds(500));
    Shell::PanelTileDrag drag;
};

TEST_F(PanelTileDragTest, ADragReordersUnderThePointerAndEndsWithTheNewOrder)
{
    QSignalSpy orderChanges(&drag, &Shell::PanelTileDrag::orderChanged);
    drag.begin(PanelSection::system, order, {14, 12}, {10, 10});
    ASSERT_EQ(drag.dragging(), PanelSection::system);
    EXPECT_EQ(drag.grab(), QPointF(10, 10));
    EXPECT_EQ(drag.location(), QPointF(14, 12));

    drag.move({150, 75}); // over disks
    EXPECT_EQ(text(drag.order().value()), QStringLiteral("network battery disks system"));
    layOut(drag.order().value());
    drag.move({151, 76}); // over the dragged tile's own new place
    drag.move({250, 75}); // over no tile
    EXPECT_EQ(drag.location(), QPointF(250, 75));
    EXPECT_EQ(orderChanges.count(), 2) << "the begin and one change";

    drag.begin(PanelSection::battery, order, {}, {}); // a second begin changes nothing
    EXPECT_EQ(drag.dragging(), PanelSection::system);

    const auto ended = drag.end(order, someTime);
    EXPECT_EQ(text(ended.value()), QStringLiteral("network battery disks system"));
    EXPECT_FALSE(drag.dragging());
    EXPECT_FALSE(drag.order());
    EXPECT_EQ(drag.grab(), QPointF());
    EXPECT_EQ(drag.lastEnded(), someTime);
    EXPECT_EQ(drag.location(), QPointF(250, 75)) << "the location stays";
    EXPECT_EQ(drag.frames().size(), 4) << "and so do the frames";
}

TEST_F(PanelTileDragTest, ADragThatComesBackOrChangesNothingGivesNoOrder)
{
    drag.begin(PanelSection::system, order, {10, 10}, {10, 10});
    drag.move({150, 10}); // over network
    layOut(drag.order().value());
    drag.move({50, 10}); // back over network, now in the first place
    EXPECT_EQ(text(drag.order().value()), QStringLiteral("system network battery disks"));
    EXPECT_EQ(drag.end(order, someTime), std::nullopt);
    EXPECT_EQ(drag.lastEnded(), someTime);

    EXPECT_EQ(drag.end(order, someTime), std::nullopt) << "no drag in progress";
    drag.begin(PanelSection::timer, order, {}, {});
    EXPECT_FALSE(drag.isDragging()) << "a section not in the order does not start a drag";
    drag.move({150, 10});
    EXPECT_FALSE(drag.order());
}

TEST_F(PanelTileDragTest, APointOnASharedEdgeBelongsToTheTileWhoseTopOrLeftEdgeItIs)
{
    EXPECT_EQ(drag.tileAt({100, 10}, PanelSection::disks), PanelSection::network);
    EXPECT_EQ(drag.tileAt({99.9, 10}, PanelSection::disks), PanelSection::system);
    EXPECT_EQ(drag.tileAt({10, 50}, PanelSection::disks), PanelSection::battery);
    EXPECT_EQ(drag.tileAt({200, 10}, PanelSection::disks), std::nullopt);
    EXPECT_EQ(drag.tileAt({10, 10}, PanelSection::system), std::nullopt) << "the dragged tile is never its own target";
}

} // namespace
