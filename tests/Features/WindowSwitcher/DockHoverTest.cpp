#include "Features/WindowSwitcher/DockGeometry.h"
#include "Features/WindowSwitcher/DockHoverConsumer.h"
#include "Features/WindowSwitcher/DockHoverDebouncer.h"
#include "Features/WindowSwitcher/DockTarget.h"

#include "Core/InputTap/InputEvent.h"

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

namespace {

using TaskBarDisplay = DockGeometry::Display;

// Two 1000 × 800 displays side by side; the first keeps `bottom` pixels at
// its foot and `left` at its left side.
QList<TaskBarDisplay> displays(int bottom, int left = 0)
{
    return {{{0, 0, 1000, 800}, {left, 0, 1000 - left, 800 - bottom}}, {{1000, 0, 1000, 800}, {1000, 0, 1000, 800}}};
}

} // namespace

TEST(DockGeometry, EdgeFromTheButtonPlacesAndAStripAsThickAsTheRoomKept)
{
    const QList<QRect> footButtons{{100, 760, 40, 40}, {150, 760, 40, 40}};
    const QList<QRect> sideButtons{{5, 300, 40, 40}, {5, 350, 40, 40}, {100, 760, 40, 40}};
    const struct {
        const char* what;
        QList<TaskBarDisplay> screens;
        QList<QRect> places;
        DockGeometry expected;
    } cases[] = {
        {"a bottom task bar on the first display", displays(48), footButtons,
         {DockEdge::bottom, {{0, 752, 1000, 48}}}},
        {"most places decide the edge", displays(0, 50), sideButtons, {DockEdge::left, {{0, 0, 50, 800}}}},
        {"room of 8 is a border, not a task bar", displays(8), footButtons, {DockEdge::bottom, {}}},
        {"a task bar that hides itself keeps no room", displays(0), footButtons, {DockEdge::bottom, {}}},
        {"no places, nothing to hover", displays(48), {}, DockGeometry::none()},
        {"a top task bar", {{{0, 0, 1000, 800}, {0, 30, 1000, 770}}}, {{200, 2, 26, 26}},
         {DockEdge::top, {{0, 0, 1000, 30}}}},
        {"a right one", {{{0, 0, 1000, 800}, {0, 0, 940, 800}}}, {{950, 10, 40, 40}, {950, 60, 40, 40}},
         {DockEdge::right, {{940, 0, 60, 800}}}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DockGeometry::compute(test.screens, test.places), test.expected) << test.what;
    EXPECT_EQ(DockEdges::fromRawValue(QStringLiteral("top")), DockEdge::top);
    EXPECT_EQ(DockEdges::fromRawValue(QStringLiteral("Bottom")), std::nullopt);
}

TEST(DockHoverConsumer, HandsOnOnePointPer16MsInsideAndOneNoneOnLeaving)
{
    QList<std::optional<QPointF>> sent;
    DockHoverConsumer consumer({{0, 752, 1000, 48}}, [&sent](std::optional<QPointF> point) { sent.append(point); });
    const auto move = [&consumer](double x, double y, uint64_t milliseconds) {
        Core::InputEvent event;
        event.kind = Core::InputEventKind::mouseMoved;
        event.pointX = x;
        event.pointY = y;
        event.timestamp = milliseconds * 1'000'000;
        return consumer.decide(event);
    };
    EXPECT_EQ(move(10, 760, 100).kind(), Core::InputDecision::Case::pass);
    move(20, 760, 110); // 10 ms later: dropped
    move(30, 760, 116); // 16 ms after the last handed on
    move(1000, 760, 140); // x at the strip's end is outside
    move(500, 700, 160); // still outside: nothing more
    move(40, 799, 200);
    EXPECT_EQ(sent, (QList<std::optional<QPointF>>{QPointF(10, 760), QPointF(30, 760), std::nullopt, QPointF(40, 799)}));
    EXPECT_FALSE(consumer.modifies());
}

TEST(DockHoverDebouncer, ShowsAfterTheDelayKeepsThroughTheGraceAndSwitchesWithoutHiding)
{
    using Debouncer = DockHoverDebouncer<int>;
    using Output = Debouncer::Output;
    Debouncer hover(0.15, 0.35);
    EXPECT_EQ(hover.update(1, false, 0.0), std::nullopt);
    EXPECT_EQ(hover.update(1, false, 0.10), std::nullopt);
    EXPECT_EQ(hover.update(2, false, 0.12), std::nullopt) << "another target restarts the delay";
    EXPECT_EQ(hover.tick(0.20), std::nullopt);
    EXPECT_EQ(hover.tick(0.28), Output::show(2));
    // Leaving and coming back within the grace: nothing at all.
    EXPECT_EQ(hover.update(std::nullopt, false, 0.30), std::nullopt);
    EXPECT_EQ(hover.update(2, false, 0.50), std::nullopt);
    EXPECT_FALSE(hover.isWaiting());
    // A switch shows the new one after its delay, with no hide between.
    EXPECT_EQ(hover.update(3, false, 0.60), std::nullopt);
    EXPECT_EQ(hover.tick(0.76), Output::show(3));
    // In the preview, a running grace is cancelled and no hide comes.
    EXPECT_EQ(hover.update(std::nullopt, false, 0.80), std::nullopt);
    EXPECT_EQ(hover.update(std::nullopt, true, 0.90), std::nullopt);
    EXPECT_EQ(hover.tick(2.0), std::nullopt);
    EXPECT_EQ(hover.update(std::nullopt, false, 2.0), std::nullopt);
    EXPECT_EQ(hover.tick(2.34), std::nullopt);
    EXPECT_EQ(hover.tick(2.36), Output::hide());
    EXPECT_EQ(hover.showing(), std::nullopt);
    // With nothing showing the preview has no say.
    EXPECT_EQ(hover.update(4, true, 3.0), std::nullopt);
    EXPECT_EQ(hover.tick(3.16), Output::show(4));
}

TEST(DockTarget, TheTopWindowsButtonUnderThePointNamesItsApp)
{
    const QList<Platform::TaskBarButton> buttons{
        {0x10, 7, {100, 760, 40, 40}, false}, // the top window of app 7
        {0x20, 8, {100, 760, 40, 40}, false}, // a grouped button: the top window's app wins
        {0x30, 9, {150, 760, 40, 40}, false},
    };
    EXPECT_EQ(DockTarget::at({120, 770}, buttons), (DockTarget{7, {100, 760, 40, 40}}));
    EXPECT_EQ(DockTarget::at({150, 799}, buttons), (DockTarget{9, {150, 760, 40, 40}}));
    EXPECT_EQ(DockTarget::at({140, 770}, buttons), std::nullopt) << "the far edge is outside";
    EXPECT_EQ(DockTarget::at({120, 700}, buttons), std::nullopt);
}
