#include "Base/Files/ApplicationSupport.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XTestKeyboard.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>

#include <X11/keysym.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

namespace {

// The title of the window the window manager says is active.
QByteArray activeTitle(WindowManagedDisplay& desktop)
{
    const xcb_window_t active = desktop.activeWindow();
    if (active == XCB_WINDOW_NONE)
        return {};
    xcb_connection_t* connection = desktop.connection();
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, active, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    const QByteArray title(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
    return title;
}

void clickInside(WindowManagedDisplay& desktop, xcb_window_t window)
{
    xcb_connection_t* connection = desktop.connection();
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, desktop.root(), 20, 20), nullptr);
    ASSERT_NE(place, nullptr);
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop.root(), place->dst_x, place->dst_y, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The test's window manager has no mouse bindings: the focus moves as a
    // click-to-focus desktop would move it.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
    free(place);
}

// Whether the active window's title becomes a wanted one and stays so for a
// while: the window manager hands the focus on after a hidden hub in its own
// time, and a hub opened before it has would lose the focus to that hand-over.
bool settlesOn(WindowManagedDisplay& desktop, const std::function<bool(const QByteArray&)>& isWanted)
{
    QElapsedTimer held;
    return eventually([&] {
        if (!isWanted(activeTitle(desktop))) {
            held.invalidate();
            return false;
        }
        if (!held.isValid())
            held.start();
        return held.elapsed() >= 300;
    }, 10000);
}

} // namespace

// The hub's shortcut opens it with the keys; 3 opens the third favourite;
// typing filters and Return opens the first match; Escape clears, then
// hides; a click on another window hides it.
TEST(HubOnDisplay, TheShortcutOpensItKeysDriveItAndAClickElsewhereHidesIt)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t client = desktop.addWindow("Client", 0x336699);
    TemporaryHome home;
    {
        Platform::Linux::FileUserDefaults store(Base::ApplicationSupport::configurationDirectory()
                                                + QStringLiteral("/settings.plist"));
        Core::Defaults defaults{store};
        defaults.setShortcut(Core::GlobalShortcut{4, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey
                                                         | Core::GlobalShortcut::cmdKey, QStringLiteral("h")},
                             QStringLiteral("hub.shortcut"));
        defaults.setFavouriteIds({QStringLiteral("window.storage"), QStringLiteral("window.processes"),
                                  QStringLiteral("window.health")});
        store.flush();
    }
    RunningApplication application(home.path(), desktop.environment());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Palette shortcut settled"), 30000)) << qPrintable(application.output());

    // With no tray the main window shows at launch, and the window manager
    // focuses a new window in its own time: a hub opened before then loses
    // the focus to it and closes.
    ASSERT_TRUE(settlesOn(desktop, [](const QByteArray& title) { return title == "System"; })) << activeTitle(desktop).constData();

    XTestKeyboard keyboard(desktop.name());
    const auto openHub = [&](int opening) {
        keyboard.type({XK_Control_L, XK_Alt_L, XK_Super_L, XK_h});
        EXPECT_TRUE(eventually([&] { return application.output().count(QStringLiteral("Hub opened: 3 favourites")) == opening; }, 10000))
            << qPrintable(application.output());
        // Held for a moment, so the keys that follow reach its search field.
        EXPECT_TRUE(settlesOn(desktop, [](const QByteArray& title) { return title == "Hub"; })) << activeTitle(desktop).constData();
    };

    openHub(1);
    keyboard.typeEach({XK_3});
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("Hub opened window.health"), eventuallyTimeoutMs)) << qPrintable(application.output());
    EXPECT_TRUE(settlesOn(desktop, [](const QByteArray& title) { return title.startsWith("Health Check"); })) << activeTitle(desktop).constData();

    openHub(2);
    keyboard.typeEach({XK_p, XK_r, XK_o, XK_c, XK_Return});
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("Hub opened window.processes"), eventuallyTimeoutMs)) << qPrintable(application.output());
    EXPECT_TRUE(settlesOn(desktop, [](const QByteArray& title) { return title.startsWith("Processes"); })) << activeTitle(desktop).constData();

    openHub(3);
    keyboard.typeEach({XK_x, XK_y, XK_z, XK_Escape});
    QThread::msleep(300);
    EXPECT_EQ(activeTitle(desktop), "Hub");
    keyboard.typeEach({XK_Escape});
    EXPECT_TRUE(settlesOn(desktop, [](const QByteArray& title) { return title.startsWith("Processes"); })) << activeTitle(desktop).constData();

    openHub(4);
    clickInside(desktop, client);
    EXPECT_TRUE(settlesOn(desktop, [](const QByteArray& title) { return !title.isEmpty() && title != "Hub"; })) << activeTitle(desktop).constData();
    // Hidden, so its shortcut opens it afresh rather than closing it.
    openHub(5);
}
