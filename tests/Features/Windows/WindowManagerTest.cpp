#include "Features/Windows/WindowManager.h"

#include "Platform/Desktop/Fake/FakeWindowSystem.h"

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

constexpr quint64 windowA = 0x100;
constexpr quint64 windowB = 0x200;
constexpr qint32 pidA = 10;
constexpr qint32 pidB = 20;

// Two displays, y-down: a 1000 × 800 primary with a 30-pixel panel on top,
// and a 1200 × 900 one to its right with nothing taken.
class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest()
    {
        windows.screenAreas = {{{0, 0, 1000, 800}, {0, 30, 1000, 770}}, {{1000, 0, 1200, 900}, {1000, 0, 1200, 900}}};
        windows.owners = {{windowA, pidA}, {windowB, pidB}};
        windows.frames = {{windowA, {100, 100, 400, 300}}, {windowB, {1100, 100, 600, 450}}};
        windows.focused = windowA;
    }

    QRect frameOf(quint64 window) const { return windows.frames.value(window); }

    Platform::Fake::FakeWindowSystem windows;
    WindowManager manager{windows};
};

TEST_F(WindowManagerTest, PositionsLandInTheVisibleFrameInWindowSystemPixels)
{
    const std::pair<WindowPosition, QRect> cases[] = {
        {WindowPosition::leftHalf, {0, 30, 500, 770}},
        {WindowPosition::topRight, {500, 30, 500, 385}},
        {WindowPosition::bottomHalf, {0, 415, 1000, 385}},
        {WindowPosition::centre, {300, 265, 400, 300}},
    };
    for (const auto& [position, expected] : cases) {
        windows.frames[windowA] = {100, 100, 400, 300};
        EXPECT_FALSE(manager.move(position).failure);
        EXPECT_EQ(frameOf(windowA), expected) << WindowPositions::rawValue(position).toStdString();
    }
}

TEST_F(WindowManagerTest, OneRecordForTheWholeProgram)
{
    ASSERT_FALSE(manager.move(WindowPosition::leftHalf).failure);
    windows.focused = windowB;
    ASSERT_FALSE(manager.move(WindowPosition::rightHalf).failure);
    windows.focused = windowA;
    const WindowOutcome nothing = manager.restoreLast();
    EXPECT_FALSE(nothing.failure);
    EXPECT_FALSE(nothing.answer);
    EXPECT_EQ(frameOf(windowA), QRect(0, 30, 500, 770));

    windows.focused = windowB;
    EXPECT_TRUE(manager.restoreLast().answer);
    EXPECT_EQ(frameOf(windowB), QRect(1100, 100, 600, 450));
    EXPECT_FALSE(manager.restoreLast().answer);
}

TEST_F(WindowManagerTest, FillingWithinEightPointsWritesNothingUnlessItCanPutBack)
{
    windows.frames[windowA] = {6, 36, 994, 764};
    const WindowOutcome already = manager.toggleMaximise({pidA, windowA});
    EXPECT_TRUE(already.answer);
    EXPECT_TRUE(windows.written.isEmpty());

    windows.frames[windowA] = {100, 100, 400, 300};
    EXPECT_TRUE(manager.toggleMaximise({pidA, windowA}).answer);
    EXPECT_EQ(frameOf(windowA), QRect(0, 30, 1000, 770));
    EXPECT_FALSE(manager.toggleMaximise({pidA, windowA}).answer);
    EXPECT_EQ(frameOf(windowA), QRect(100, 100, 400, 300));
}

TEST_F(WindowManagerTest, DisplayMovesWrapAndKeepTheRelativePlace)
{
    // 400 × 300 at (100, 70) within the 1000 × 770 free area, scaled to 1200 × 900.
    ASSERT_FALSE(manager.moveToDisplay(-1).failure);
    const QRect moved = frameOf(windowA);
    EXPECT_EQ(moved, QRect(1120, 82, 480, 351));
    ASSERT_FALSE(manager.moveToDisplay(+1).failure);
    EXPECT_EQ(frameOf(windowA).x(), 100);
    EXPECT_TRUE(manager.restoreLast().answer);
    EXPECT_EQ(frameOf(windowA), moved);
}

TEST_F(WindowManagerTest, FailuresAndTheirOrder)
{
    windows.available = false;
    EXPECT_EQ(manager.move(WindowPosition::leftHalf).failure, WindowFailure::accessibilityDenied);
    windows.screenAreas.removeLast();
    EXPECT_EQ(manager.moveToDisplay(1).failure, WindowFailure::onlyOneDisplay);
    EXPECT_FALSE(manager.move(WindowPosition::leftHalf, pidA));

    windows.available = true;
    windows.refusing = {windowA};
    EXPECT_EQ(manager.move(WindowPosition::leftHalf).failure, WindowFailure::windowRefused);
    EXPECT_FALSE(manager.restoreLast().answer);
    windows.focused.reset();
    EXPECT_EQ(manager.restoreLast().failure, WindowFailure::noFocusedWindow);
}

TEST_F(WindowManagerTest, AnAppsMainWindowMovesWithoutARecord)
{
    windows.mainWindows = {{pidB, windowB}};
    EXPECT_TRUE(manager.move(WindowPosition::maximise, pidB));
    EXPECT_EQ(frameOf(windowB), QRect(1000, 0, 1200, 900));
    EXPECT_FALSE(manager.move(WindowPosition::maximise, pidA));
    windows.focused = windowB;
    EXPECT_FALSE(manager.restoreLast().answer);
}

} // namespace
