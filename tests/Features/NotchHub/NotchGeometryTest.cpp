#include "Core/Windows/FullScreenJudge.h"
#include "Features/NotchHub/NotchGeometry.h"
#include "Features/NotchHub/NotchPanelFrame.h"
#include "Platform/Displays/DisplayOutput.h"

#include <gtest/gtest.h>

using namespace Features::NotchHub;

namespace {

NotchScreen notchPlainScreen(quint32 id, bool builtIn)
{
    NotchScreen screen;
    screen.id = id;
    screen.frame = QRectF(0, 0, 1920, 1080);
    screen.visibleFrame = QRectF(0, 0, 1920, 1055);
    screen.isBuiltIn = builtIn;
    return screen;
}

NotchScreen notchedScreen(quint32 id, bool builtIn)
{
    NotchScreen screen;
    screen.id = id;
    screen.frame = QRectF(0, 0, 1512, 982);
    screen.visibleFrame = QRectF(0, 0, 1512, 950);
    screen.safeAreaTop = 32;
    screen.auxiliaryLeft = QRectF(0, 950, 662, 32);
    screen.auxiliaryRight = QRectF(850, 950, 662, 32);
    screen.isBuiltIn = builtIn;
    return screen;
}

} // namespace

TEST(NotchGeometry, ChoosesTheBuiltInScreenThenANotchedOneThenTheFirst)
{
    const struct {
        const char* name;
        QList<NotchScreen> screens;
        std::optional<quint32> chosen;
    } cases[] = {
        {"no screens", {}, std::nullopt},
        {"external notched first, built-in plain second", {notchedScreen(1, false), notchPlainScreen(2, true)}, 2},
        {"two externals, the second notched", {notchPlainScreen(1, false), notchedScreen(2, false)}, 2},
        {"two plain externals", {notchPlainScreen(1, false), notchPlainScreen(2, false)}, 1},
        {"one screen", {notchPlainScreen(7, false)}, 7},
    };
    for (const auto& each : cases) {
        const std::optional<NotchScreen> chosen = NotchGeometry::chooseScreen(each.screens);
        EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, each.chosen) << each.name;
    }
}

TEST(NotchGeometry, TheNotchedRectIsTheHousingAndTheLinuxPillHangsFromTheWorkArea)
{
    EXPECT_EQ(NotchGeometry::notchRect(notchedScreen(1, true)), QRectF(662, 950, 188, 32));

    // Below a 25-pixel top panel, 24 tall, centred.
    EXPECT_EQ(NotchGeometry::notchRect(notchPlainScreen(1, false)), QRectF(895, 1031, 130, 24));
    NotchScreen bare = notchPlainScreen(1, false);
    bare.visibleFrame = bare.frame;
    EXPECT_EQ(NotchGeometry::notchRect(bare), QRectF(895, 1056, 130, 24));

    // A housing with one side area only is no notch.
    NotchScreen halfNotched = notchedScreen(1, true);
    halfNotched.auxiliaryRight.reset();
    EXPECT_FALSE(halfNotched.hasNotch());
    EXPECT_EQ(NotchGeometry::notchRect(halfNotched).size(), QSizeF(130, 24));
}

TEST(NotchGeometry, AQtScreenIsTurnedUpwardsAndNamedByItsOutput)
{
    // Two screens side by side, the primary 1080 tall, the right one 1440
    // tall and lower; a top panel of 28 on the primary.
    const QList<Platform::DisplayOutput> outputs{{11, QStringLiteral("eDP-1"), {}, {}, true, {}},
                                                 {12, QStringLiteral("HDMI-1"), {}, {}, false, {}}};
    const NotchScreen primary = NotchScreen::fromScreen(QStringLiteral("eDP-1"), QRectF(0, 0, 1920, 1080),
                                                        QRectF(0, 28, 1920, 1052), 1080, outputs);
    EXPECT_EQ(primary.id, 11u);
    EXPECT_TRUE(primary.isBuiltIn);
    EXPECT_FALSE(primary.hasNotch());
    EXPECT_EQ(primary.frame, QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(NotchGeometry::notchRect(primary), QRectF(895, 1028, 130, 24));
    // Back in Qt's coordinates the pill's top is the work area's top.
    EXPECT_EQ(NotchScreen::flipped(NotchGeometry::notchRect(primary), 1080), QRectF(895, 28, 130, 24));

    const NotchScreen right = NotchScreen::fromScreen(QStringLiteral("HDMI-1"), QRectF(1920, 0, 2560, 1440),
                                                      QRectF(1920, 0, 2560, 1440), 1080, outputs);
    EXPECT_EQ(right.frame, QRectF(1920, -360, 2560, 1440));
    EXPECT_FALSE(right.isBuiltIn);
    const NotchScreen virtualMonitor =
        NotchScreen::fromScreen(QStringLiteral("left"), QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600), 600, outputs);
    EXPECT_EQ(virtualMonitor.id, 0u);
    EXPECT_FALSE(virtualMonitor.isBuiltIn);
}

TEST(NotchGeometry, AtTwiceTheScaleScreensAreJudgedInTheWindowsPixels)
{
    // Two 1280x1024 monitors side by side at 200 %: Qt keeps their top
    // lefts and halves their sizes, while window frames stay in pixels.
    const NotchScreen left = NotchScreen::fromScreen(QStringLiteral("left"), QRectF(0, 0, 640, 512),
                                                     QRectF(0, 12, 640, 500), 512, {}, 2);
    const NotchScreen right = NotchScreen::fromScreen(QStringLiteral("right"), QRectF(1280, 0, 640, 512),
                                                      QRectF(1280, 0, 640, 512), 512, {}, 2);
    EXPECT_EQ(left.rootPixels(512), QRectF(0, 0, 1280, 1024));
    EXPECT_EQ(right.rootPixels(512), QRectF(1280, 0, 1280, 1024));

    using Core::FullScreenJudge;
    const auto covers = [](const QRectF& window, const NotchScreen& screen) {
        return FullScreenJudge::coversScreen({{7, 0, window}}, 7, screen.rootPixels(512));
    };
    const struct {
        QRectF window;
        bool coversLeft;
        bool coversRight;
    } cases[] = {
        {QRectF(0, 0, 1280, 1024), true, false},     // full screen on the left
        {QRectF(0, 24, 1280, 1000), false, false},   // maximised below a top panel
        {QRectF(0, 0, 640, 512), false, false},      // a quarter: Qt's size in pixels
        {QRectF(1280, 0, 1280, 1024), false, true},  // full screen on the second monitor
        {QRectF(1280, 0, 640, 512), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(covers(c.window, left), c.coversLeft) << c.window.x() << ',' << c.window.y() << ' ' << c.window.width();
        EXPECT_EQ(covers(c.window, right), c.coversRight) << c.window.x() << ',' << c.window.y() << ' ' << c.window.width();
    }
}

TEST(NotchPanelFrame, EachPhaseHangsFromTheTopCentredAndStaysOnTheScreen)
{
    const QRectF screen(0, 0, 1512, 982);
    const QRectF notch(662, 950, 188, 32);
    const struct {
        NotchHubPhase phase;
        QRectF frame;
    } cases[] = {
        {NotchHubPhase::idle, notch},
        {NotchHubPhase::hover, QRectF(654, 946, 204, 36)},
        {NotchHubPhase::expanded, QRectF(566, 982 - 32 - 200, 380, 232)},
        {NotchHubPhase::hud, QRectF(616, 920, 280, 62)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(NotchPanelFrame::frame(each.phase, notch, screen, 200), each.frame) << int(each.phase);

    // A pill area 360 wide opens 400 wide.
    EXPECT_EQ(NotchPanelFrame::frame(NotchHubPhase::expanded, QRectF(576, 950, 360, 32), screen, 200).width(), 400);
    // Near an edge it is pushed back inside, on either side.
    EXPECT_EQ(NotchPanelFrame::frame(NotchHubPhase::expanded, QRectF(10, 950, 130, 24), screen, 200).x(), 0);
    EXPECT_EQ(NotchPanelFrame::frame(NotchHubPhase::expanded, QRectF(1400, 950, 100, 24), screen, 200).x(), 1512 - 380);
    EXPECT_EQ(NotchPanelFrame::frame(NotchHubPhase::expanded, QRectF(1930, 950, 100, 24), QRectF(1920, 0, 1000, 982), 200).x(),
              1920);
}
