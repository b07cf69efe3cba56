#include "Base/Files/ApplicationSupport.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/RadialMenu/RadialWedge.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"
#include "Support/XTestKeyboard.h"

#include <QThread>

#include <X11/keysym.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

namespace {

using Features::RadialMenu::RadialWedge;

// The screen is 640 × 480; the ring opens around its middle, where the
// pointer waits, and wedge 2 of 8 lies to the right.
constexpr int radialCentreX = 320;
constexpr int radialCentreY = 240;

// Asks the window manager to put the client in front, as a click on a task
// bar would.
void activate(WindowManagedDisplay& desktop, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internedAtom(desktop.connection(), "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // from a pager
    xcb_send_event(desktop.connection(), 0, desktop.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(desktop.connection());
}

void movePointer(WindowManagedDisplay& desktop, int x, int y)
{
    xcb_test_fake_input(desktop.connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop.root(), int16_t(x),
                        int16_t(y), 0);
    xcb_flush(desktop.connection());
}

void clickAt(WindowManagedDisplay& desktop, int x, int y)
{
    movePointer(desktop, x, y);
    QThread::msleep(50);
    xcb_test_fake_input(desktop.connection(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(desktop.connection(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(desktop.connection());
}

// Which window is in front, by title, for a failure to say.
std::string windowTitle(WindowManagedDisplay& desktop, xcb_window_t window)
{
    xcb_connection_t* connection = desktop.connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    std::string title = reply ? std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                                            xcb_get_property_value_length(reply))
                              : std::string();
    free(reply);
    return title;
}

// Whether another program can take Escape and the pointer now: the ring
// holds neither once it is closed.
bool nothingHeld(WindowManagedDisplay& desktop)
{
    XTestKeyboard other(desktop.name());
    if (other.grab(XK_Escape, 0) != 0)
        return false;
    xcb_connection_t* connection = desktop.connection();
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, desktop.root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    const bool pointerFree = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return pointerFree;
}

RadialWedge::Slots radialFixtureWedges()
{
    RadialWedge::Slots wedges = RadialWedge::padded({});
    wedges[0] = RadialWedge::forPinned(QStringLiteral("/nonexistent/top.txt"), false);
    // A pinned file that is gone: running it only says so, and opens nothing.
    wedges[2] = RadialWedge::forPinned(QStringLiteral("/nonexistent/right.txt"), false);
    return wedges;
}

} // namespace

// Held: the shortcut's keys down, the pointer moved right and the keys let
// go runs wedge 2 with the client still in front. Clicking: pressed once, a
// click on wedge 2 runs it. Escape and a click in the client close it. After
// each, Escape and the pointer are free.
TEST(RadialMenuOnDisplay, HoldingClickingEscapeAndAClickElsewhere)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t client = desktop.addWindow("Client", 0x336699, true, 640, 480);
    TemporaryHome home;
    {
        Platform::Linux::FileUserDefaults store(Base::ApplicationSupport::configurationDirectory()
                                                + QStringLiteral("/settings.plist"));
        Core::Defaults defaults{store};
        defaults.setShortcut(Core::GlobalShortcut{15, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey,
                                                  QStringLiteral("r")},
                             QStringLiteral("radial.shortcut"));
        store.setObject(QStringLiteral("radial.wedges"), RadialWedge::encodeSlots(radialFixtureWedges()));
        store.flush();
    }
    RunningApplication application(home.path(), desktop.environment());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Radial menu shortcut registered"), 30000))
        << qPrintable(application.output());
    // With no tray the main window shows at launch; the client is put back in front.
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Launch finished"), 30000)) << qPrintable(application.output());
    // The window manager focuses the main window in its own time; the client
    // put in front before then would lose the focus to it.
    ASSERT_TRUE(eventually([&] {
        const xcb_window_t active = desktop.activeWindow();
        return active != XCB_WINDOW_NONE && active != client;
    })) << "the main window takes the focus";
    // The main window asks for the focus only once it is exposed, which under
    // load can come after the window manager focused it on mapping and after
    // the client was put in front: ask until the client has held it a second.
    ASSERT_TRUE(eventually(
        [&] {
            if (desktop.activeWindow() != client) {
                activate(desktop, client);
                return false;
            }
            QThread::msleep(1000);
            return desktop.activeWindow() == client;
        },
        20000))
        << windowTitle(desktop, desktop.activeWindow());

    XTestKeyboard keyboard(desktop.name());
    const auto opened = [&](int count) {
        return eventually(
            [&] { return application.output().count(QStringLiteral("Radial menu opened: 8 wedges")) == count; }, 10000);
    };
    const auto ranRight = [&](int count) {
        return eventually([&] { return application.output().count(QStringLiteral("Radial menu ran wedge 2")) == count; },
                          10000);
    };

    // Holding.
    movePointer(desktop, radialCentreX, radialCentreY);
    keyboard.hold(XK_Control_L);
    keyboard.hold(XK_Alt_L);
    keyboard.type({XK_r});
    ASSERT_TRUE(opened(1)) << qPrintable(application.output());
    QThread::msleep(100);
    EXPECT_FALSE(nothingHeld(desktop));
    for (int step = 1; step <= 5; ++step) {
        movePointer(desktop, radialCentreX + 20 * step, radialCentreY);
        QThread::msleep(40);
    }
    keyboard.letGo(XK_Alt_L);
    keyboard.letGo(XK_Control_L);
    EXPECT_TRUE(ranRight(1)) << qPrintable(application.output());
    EXPECT_TRUE(eventually([&] { return nothingHeld(desktop); }));
    EXPECT_EQ(desktop.activeWindow(), client) << windowTitle(desktop, desktop.activeWindow());

    // Clicking: pressed and let go where it opened.
    movePointer(desktop, radialCentreX, radialCentreY);
    keyboard.type({XK_Control_L, XK_Alt_L, XK_r});
    ASSERT_TRUE(opened(2)) << qPrintable(application.output());
    QThread::msleep(200);
    clickAt(desktop, radialCentreX + 100, radialCentreY);
    EXPECT_TRUE(ranRight(2)) << qPrintable(application.output());
    EXPECT_TRUE(eventually([&] { return nothingHeld(desktop); }));
    EXPECT_EQ(desktop.activeWindow(), client) << windowTitle(desktop, desktop.activeWindow());

    // Escape.
    movePointer(desktop, radialCentreX, radialCentreY);
    keyboard.type({XK_Control_L, XK_Alt_L, XK_r});
    ASSERT_TRUE(opened(3)) << qPrintable(application.output());
    QThread::msleep(200);
    keyboard.typeEach({XK_Escape});
    EXPECT_TRUE(eventually([&] { return nothingHeld(desktop); }));

    // A click in the client, away from the ring.
    keyboard.type({XK_Control_L, XK_Alt_L, XK_r});
    ASSERT_TRUE(opened(4)) << qPrintable(application.output());
    QThread::msleep(200);
    clickAt(desktop, 20, 20);
    EXPECT_TRUE(eventually([&] { return nothingHeld(desktop); }));
    // Closed, so the shortcut opens it again rather than closing it.
    movePointer(desktop, radialCentreX, radialCentreY);
    keyboard.type({XK_Control_L, XK_Alt_L, XK_r});
    EXPECT_TRUE(opened(5)) << qPrintable(application.output());
    EXPECT_EQ(application.output().count(QStringLiteral("Radial menu ran wedge")), 2);
}
