#include "Features/RadialMenu/RadialGeometry.h"
#include "Features/RadialMenu/RadialMenuState.h"

#include <gtest/gtest.h>

using Features::RadialMenu::RadialGeometry;
using Features::RadialMenu::RadialMenuState;
using Effect = RadialMenuState::Effect;

namespace {

const RadialGeometry ring{8, 40, 150};
const QDateTime opened = QDateTime::fromSecsSinceEpoch(1'800'000'000);

// A ring at the origin opened where the pointer was, wedges 0, 2 and 4 filled.
RadialMenuState openedState()
{
    RadialMenuState state;
    state.geometry = ring;
    state.filled = {true, false, true, false, true, false, false, false};
    state.lastActivity = opened;
    return state;
}

QDateTime after(double seconds)
{
    return opened.addMSecs(qint64(seconds * 1000));
}

} // namespace

TEST(RadialGeometry, WedgesDirectionsAndCentres)
{
    const RadialGeometry eight{8, 10, 100};
    const struct {
        QPointF offset;
        std::optional<int> wedge;
    } offsets[]{
        {{0, 10}, 0}, {{10, 0}, 2}, {{0, -10}, 4}, {{-10, 0}, 6}, {{-1, 10}, 0}, {{0, 9.99}, std::nullopt},
    };
    for (const auto& c : offsets)
        EXPECT_EQ(eight.wedge(c.offset), c.wedge) << c.offset.x() << "," << c.offset.y();

    const auto names = [](int count) {
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << RadialGeometry{count, 0, 0}.directionName(i);
        return all;
    };
    EXPECT_EQ(names(6), (QStringList{"Top", "Top right", "Bottom right", "Bottom", "Bottom left", "Top left"}));
    EXPECT_EQ(names(8), (QStringList{"Top", "Top right", "Right", "Bottom right", "Bottom", "Bottom left", "Left", "Top left"}));
    const QStringList ten = names(10);
    EXPECT_EQ(ten.at(2), "Right");
    EXPECT_EQ(ten.at(3), "Right");
    EXPECT_EQ(ten.at(7), "Left");
    EXPECT_EQ(ten.at(8), "Left");

    EXPECT_EQ(RadialGeometry::clampedCentre({20, 500}, QRectF(0, 0, 1920, 1080), 164), QPointF(164, 500));
    EXPECT_EQ(RadialGeometry::clampedCentre({1900, 1070}, QRectF(0, 0, 1920, 1080), 164), QPointF(1756, 916));
    EXPECT_EQ(RadialGeometry::clampedCentre({20, 500}, QRectF(100, 0, 200, 1080), 164).x(), 200);
}

TEST(RadialMenuState, HoldingThenLettingGo)
{
    const struct {
        const char* what;
        QPointF pointer;
        Effect effect;
        RadialMenuState::Mode mode;
    } cases[]{
        {"moved 5 points and let go: waits for a click", {0, 5}, Effect::stayOpen(), RadialMenuState::Mode::clicking},
        {"let go on a filled wedge", {0, 60}, Effect::runWedge(0), RadialMenuState::Mode::holding},
        {"beyond the outer edge still hovers", {300, 0}, Effect::runWedge(2), RadialMenuState::Mode::holding},
        {"moved but inside the dead zone", {0, -30}, Effect::closeMenu(), RadialMenuState::Mode::holding},
        {"let go on an empty wedge", {-60, 0}, Effect::closeMenu(), RadialMenuState::Mode::holding},
    };
    for (const auto& c : cases) {
        RadialMenuState state = openedState();
        EXPECT_EQ(state.tick(c.pointer, true, after(0.1)), Effect::stayOpen()) << c.what;
        EXPECT_EQ(state.tick(c.pointer, false, after(0.2)), c.effect) << c.what;
        EXPECT_EQ(state.mode, c.mode) << c.what;
    }

    // Resting with the keys held, the ring gives up 20 s after the last hover change.
    RadialMenuState resting = openedState();
    EXPECT_EQ(resting.tick({0, 60}, true, after(1)), Effect::stayOpen());
    EXPECT_EQ(resting.hovered, 0);
    EXPECT_EQ(resting.tick({0, 61}, true, after(20.9)), Effect::stayOpen());
    EXPECT_EQ(resting.tick({0, 61}, true, after(21)), Effect::closeMenu());
}

TEST(RadialMenuState, ClickingMode)
{
    RadialMenuState state = openedState();
    ASSERT_EQ(state.tick({0, 0}, false, after(1)), Effect::stayOpen());
    ASSERT_EQ(state.mode, RadialMenuState::Mode::clicking);
    EXPECT_EQ(state.tick({0, 0}, false, after(20.5)), Effect::stayOpen());
    EXPECT_EQ(state.tick({0, 200}, false, after(10)), Effect::stayOpen()) << "off the ring hovers nothing";
    EXPECT_FALSE(state.hovered);
    EXPECT_EQ(state.tick({0, 100}, false, after(15)), Effect::stayOpen());
    EXPECT_EQ(state.hovered, 0);
    EXPECT_EQ(state.tick({0, 100}, false, after(34.9)), Effect::stayOpen()) << "a hover change restarts the count";
    EXPECT_EQ(state.tick({0, 100}, false, after(35)), Effect::closeMenu());

    const struct {
        QPointF at;
        Effect effect;
    } clicks[]{
        {{0, 10}, Effect::closeMenu()},   // the hole
        {{0, 151}, Effect::closeMenu()},  // outside
        {{-60, 0}, Effect::stayOpen()},   // an empty wedge
        {{0, -100}, Effect::runWedge(4)}, // a filled one
        {{0, 40}, Effect::runWedge(0)},   // the inner edge counts
    };
    for (const auto& c : clicks) {
        RadialMenuState clicking = openedState();
        clicking.mode = RadialMenuState::Mode::clicking;
        EXPECT_EQ(clicking.click(c.at, after(3)), c.effect) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(clicking.lastActivity, after(3));
    }
}
