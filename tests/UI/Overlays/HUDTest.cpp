#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/ShownOnScreen.h"
#include "Support/ShownPicture.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/HUDPanel.h"
#include "UI/Overlays/HUDPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace std::chrono_literals;

namespace {

QString shownText(const UI::HUD& hud)
{
    return static_cast<UI::HUDPanel*>(hud.panel())->text();
}

} // namespace

TEST(HUD, ShowsOneMessageAtATimeAndHidesItByItself)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows, UI::HUDTimeline::Durations{30ms, 10ms}};
    hud.show(QStringLiteral("Displays back on"), QStringLiteral("trash"), UI::HUD::primaryTint());
    ASSERT_TRUE(hud.panel());
    QWidget* panel = hud.panel();
    EXPECT_TRUE(panel->isVisible());
    hud.show(QStringLiteral("<b>Presentation</b> over"), QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    EXPECT_EQ(hud.panel(), panel);
    EXPECT_EQ(shownText(hud), QStringLiteral("<b>Presentation</b> over"));
    EXPECT_EQ(hud.timeline().generation(), 2);
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(panel->geometry(), UI::HUDPlacement::frame(panel->sizeHint(), available));

    EXPECT_TRUE(eventually([&] { return !panel->isVisible(); }));
    EXPECT_EQ(hud.timeline().phase(), UI::HUDTimeline::Phase::hidden);
}

// The window system honours these; the offscreen one used by tests activates
// every window it shows, so the flags are what can be checked here.
TEST(HUD, NeverTakesFocusOrClicks)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows, UI::HUDTimeline::Durations{1000ms, 10ms}};
    hud.show(QStringLiteral("Copied"), QStringLiteral("trash"), UI::HUD::primaryTint());
    QWidget* panel = hud.panel();
    const Qt::WindowFlags flags = panel->windowFlags();
    for (const Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput})
        EXPECT_TRUE(flags.testFlag(flag)) << int(flag);
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
}

// The announcement is an alert event on the panel, which carries the text as
// its accessible name; without an assistive technology listening the events
// go nowhere, so the name is what a test can see.
TEST(HUD, EveryMessageIsAnnouncedAlsoOneTheIslandTakes)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows, UI::HUDTimeline::Durations{1000ms, 10ms}};
    QStringList offered;
    hud.island = [&](const QString& text, const QString& symbol, const QColor& tint) {
        offered = {text, symbol, tint.name()};
        return true;
    };
    hud.show(QStringLiteral("Timer done"), QStringLiteral("trash"), UI::HUD::errorTint);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Timer done"), QStringLiteral("trash"), UI::HUD::errorTint.name()}));
    ASSERT_TRUE(hud.panel());
    EXPECT_FALSE(hud.panel()->isVisible());
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Timer done"));
    EXPECT_EQ(hud.timeline().generation(), 0);

    hud.island = [](const QString&, const QString&, const QColor&) { return false; };
    hud.show(QStringLiteral("Shown here"), QStringLiteral("trash"), UI::HUD::primaryTint());
    EXPECT_TRUE(hud.panel()->isVisible());
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Shown here"));
    hud.announce(QStringLiteral("Drink some water"));
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Drink some water"));
    EXPECT_EQ(static_cast<UI::HUDPanel*>(hud.panel())->text(), QStringLiteral("Shown here"));
}

namespace {

const char* const hudDisplayVariable = "TESSARY_HUD_DISPLAY";

// The window's shape as the X server holds it.
QRegion hudBoundingShape(xcb_connection_t* connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> reply(
        xcb_shape_get_rectangles_reply(connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING),
                                       nullptr),
        &std::free);
    QRegion shape;
    if (!reply)
        return shape;
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        shape += QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    return shape;
}

} // namespace

// Where no compositing manager runs, nothing shows through the overlay's
// clear corners: its window is cut to the capsule.
TEST(HUDOnDisplay, IsCutToItsCapsuleWithoutACompositor)
{
    DisplayProcess::run(QStringLiteral("HUDOnDisplayChild.InTheDisplaysOwnProcess"), hudDisplayVariable);
}

TEST(HUDOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(hudDisplayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    constexpr QRgb desktop = 0x3366cc;
    ShownOnScreen::fillDesktop(desktop);
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows, UI::HUDTimeline::Durations{10s, 10ms}};
    hud.show(QStringLiteral("Displays back on"), QStringLiteral("trash"), UI::HUD::primaryTint());
    QWidget* panel = hud.panel();
    ASSERT_TRUE(panel && panel->isVisible());
    const QRegion shape = hudBoundingShape(Platform::applicationX11Connection(), xcb_window_t(panel->winId()));
    const QRect whole(QPoint(), panel->size() * panel->devicePixelRatioF());
    EXPECT_FALSE(shape.contains(whole.topLeft())) << "a corner";
    EXPECT_FALSE(shape.contains(whole.bottomRight()));
    EXPECT_TRUE(shape.contains(whole.center()));
    EXPECT_TRUE(shape.contains(QPoint(whole.center().x(), 0))) << "the capsule's top edge";

    // On screen the desktop shows at the corners.
    const QRect placed = panel->geometry();
    ASSERT_TRUE(eventually([&] {
        return (ShownOnScreen::grab(placed).pixel(placed.width() / 2, placed.height() / 2) & RGB_MASK) != desktop;
    })) << "the capsule never showed";
    const QImage shown = ShownOnScreen::grab(placed.adjusted(-8, -8, 8, 8));
    keepPicture(shown, QStringLiteral("hud-without-compositor.png"));
    EXPECT_EQ(shown.pixel(8, 8) & RGB_MASK, desktop) << "top left";
    EXPECT_EQ(shown.pixel(shown.width() - 9, shown.height() - 9) & RGB_MASK, desktop) << "bottom right";
}
