#include "App/Composition.h"
#include "Platform/Desktop/Windows/X11InputFocus.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"
#include "Support/TrayDesktop.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"


#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

namespace {

const char* const panelDesktopVariable = "TESSARY_PANEL_DESKTOP_DISPLAY";

void panelClickAt(xcb_connection_t* connection, QPoint at)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
}

} // namespace

// trayer at its defaults: 26 high along the bottom of the screen, its icons
// centred, the rest of it empty, which takes no focus from the panel when
// clicked.
TEST(PanelOnADesktop, ClosesOnAClickOnATraysEmptyPart)
{
    runUnderOpenboxWithTrayer(QStringLiteral("PanelOnADesktopChild.ClosesOnAClickOutside"), panelDesktopVariable);
}

TEST(PanelOnADesktopChild, ClosesOnAClickOutside)
{
    if (!DisplayProcess::isTheCopy(panelDesktopVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    TemporaryHome home;
    // Our windows as the display sees them.
    Platform::Linux::X11OwnWindows ownWindows;
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().lendOwnWindows(ownWindows);
    App::Composition composition(fakes);
    UI::MainPanelController& panel = composition.panel().controller();
    xcb_connection_t* connection = xcb_connect(qgetenv(panelDesktopVariable).constData(), nullptr);
    const QRect icon(671, 742, 24, 26);
    const QPoint trayEmptyPart(100, 755);
    panel.show(icon, false);
    ASSERT_TRUE(panel.panel());
    ASSERT_TRUE(eventually([&] { return Platform::hasInputFocus(connection, quint32(panel.panel()->winId())); }))
        << "the panel took the keys";
    ASSERT_FALSE(panel.panel()->frameGeometry().contains(trayEmptyPart));
    panelClickAt(connection, trayEmptyPart);
    EXPECT_TRUE(eventually([&] { return !panel.isVisible(); })) << "a click on the tray's empty part closed the panel";
    xcb_disconnect(connection);
}
