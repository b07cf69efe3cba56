#include "Base/Files/ApplicationSupport.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"
#include "Support/XcbSelectionAnswer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <array>

#include <unistd.h>

using Features::NotchHub::NotchHubSettings;

namespace {

// The pill's window as the server shows it: mapped, titled "Notch Hub".
struct NotchOnScreen {
    xcb_window_t window = XCB_WINDOW_NONE;
    QRect frame;
    bool overrideRedirect = false;
};

std::optional<NotchOnScreen> notchPill(xcb_connection_t* connection, xcb_window_t root)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return std::nullopt;
    const std::unique_ptr<void, decltype(&std::free)> ownedTree(tree, &std::free);
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int index = 0; index < xcb_query_tree_children_length(tree); ++index) {
        const xcb_window_t window = children[index];
        auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
        const std::unique_ptr<void, decltype(&std::free)> ownedAttributes(attributes, &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        auto* name = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        const std::unique_ptr<void, decltype(&std::free)> ownedName(name, &std::free);
        if (!name || QByteArray(static_cast<const char*>(xcb_get_property_value(name)), xcb_get_property_value_length(name)) != "Notch Hub")
            continue;
        auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const std::unique_ptr<void, decltype(&std::free)> ownedGeometry(geometry, &std::free);
        if (!geometry)
            continue;
        return NotchOnScreen{window, QRect(geometry->x, geometry->y, geometry->width, geometry->height),
                             bool(attributes->override_redirect)};
    }
    return std::nullopt;
}

void notchPointerTo(xcb_connection_t* connection, xcb_window_t root, QPoint at)
{
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
    xcb_flush(connection);
}

void notchClientMessage(xcb_connection_t* connection, xcb_window_t to, xcb_atom_t type, std::array<uint32_t, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = type;
    for (int index = 0; index < 5; ++index)
        event.data.data32[index] = data[index];
    xcb_send_event(connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Another program dragging one file onto `target` through XDND, on a
// connection of its own; gives whether the target accepted and finished.
bool notchDragFile(const QByteArray& display, xcb_window_t target, QPoint at, const QByteArray& uri)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection))
        return false;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(connection, &xcb_disconnect);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t source = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = internedAtom(connection, "XdndSelection");
    const xcb_atom_t uriList = internedAtom(connection, "text/uri-list");
    const xcb_atom_t copy = internedAtom(connection, "XdndActionCopy");
    xcb_set_selection_owner(connection, source, selection, XCB_CURRENT_TIME);
    notchClientMessage(connection, target, internedAtom(connection, "XdndEnter"), {source, 5u << 24, uriList, 0, 0});
    notchClientMessage(connection, target, internedAtom(connection, "XdndPosition"),
                       {source, 0, uint32_t(at.x() << 16 | at.y()), XCB_CURRENT_TIME, copy});
    const xcb_atom_t status = internedAtom(connection, "XdndStatus");
    const xcb_atom_t finished = internedAtom(connection, "XdndFinished");
    bool accepted = false;
    bool dropped = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < eventuallyTimeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            QThread::msleep(5);
            continue;
        }
        const std::unique_ptr<void, decltype(&std::free)> ownedEvent(event, &std::free);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == status && !dropped) {
                accepted = message->data.data32[1] & 1;
                if (!accepted)
                    return false;
                dropped = true;
                notchClientMessage(connection, target, internedAtom(connection, "XdndDrop"), {source, 0, XCB_CURRENT_TIME, 0, 0});
            } else if (message->type == finished) {
                return accepted && (message->data.data32[1] & 1);
            }
        } else if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, uriList, 8,
                                uint32_t(uri.size()), uri.constData());
            answerSelectionRequest(connection, *request, request->property);
        }
    }
    return false;
}

} // namespace

// The real application on two monitors under openbox: the pill hangs at
// the top centre of the primary one, above the others and out of the window
// manager's hands; resting the pointer on it opens it after 0.2 s and
// leaving closes it 0.5 s later; a file dragged onto it from another
// program goes onto the shelf; a client filling the screen hides it and
// leaving full screen brings it back; at quit nothing of it stays.
TEST(NotchHubOnDisplay, HoverDropFullScreenAndStop)
{
    WindowManagedDisplay desktop({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("2560x1024x24")});
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    if (!desktop.setMonitors({QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)}))
        GTEST_SKIP() << "The X server has no RandR 1.5 monitors";
    const xcb_window_t other = desktop.addWindow("Other", 0x336699);
    TemporaryHome home;
    const QString settingsFile = Base::ApplicationSupport::configurationDirectory() + QStringLiteral("/settings.plist");
    {
        Platform::Linux::FileUserDefaults store(settingsFile);
        Core::Defaults defaults{store};
        defaults.rules().write(NotchHubSettings::enabled, true);
        store.flush();
    }
    RunningApplication application(home.path(), desktop.environment());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Notch hub on, above every other window"), 30000))
        << qPrintable(application.output());
    xcb_connection_t* connection = desktop.connection();
    const xcb_window_t root = desktop.root();

    std::optional<NotchOnScreen> pill;
    ASSERT_TRUE(eventually([&] { return (pill = notchPill(connection, root)).has_value(); }));
    EXPECT_EQ(pill->frame, QRect(575, 0, 130, 24));
    EXPECT_TRUE(pill->overrideRedirect);

    // Hover: open after the dwell, closed 0.5 s after leaving.
    QElapsedTimer clock;
    notchPointerTo(connection, root, pill->frame.center());
    clock.start();
    ASSERT_TRUE(eventually([&] {
        const auto now = notchPill(connection, root);
        return now && now->frame.width() == 380;
    })) << qPrintable(application.output());
    EXPECT_GE(clock.elapsed(), 190);
    const std::optional<NotchOnScreen> open = notchPill(connection, root);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->frame.x(), 640 - 190);
    EXPECT_EQ(open->frame.y(), 0);
    EXPECT_GT(open->frame.height(), 60);
    notchPointerTo(connection, root, QPoint(1000, 700));
    clock.restart();
    ASSERT_TRUE(eventually([&] {
        const auto now = notchPill(connection, root);
        return now && now->frame.width() == 130;
    }));
    EXPECT_GE(clock.elapsed(), 480);

    // A file dragged onto the closed pill goes onto the shelf.
    QFile dropped(home.path() + QStringLiteral("/dropped.txt"));
    ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
    dropped.write("dropped");
    dropped.close();
    const QByteArray uri = "file://" + dropped.fileName().toUtf8() + "\r\n";
    EXPECT_TRUE(notchDragFile(desktop.name(), pill->window, pill->frame.center(), uri)) << qPrintable(application.output());
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("1 item(s) dropped on the notch hub"), eventuallyTimeoutMs)) << qPrintable(application.output());
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("1 item(s) put on the shelf"), eventuallyTimeoutMs)) << qPrintable(application.output());

    // A client filling the primary monitor, activated: the pill hides.
    Platform::Linux::X11WindowSystem windows(desktop.name());
    const xcb_window_t full = desktop.addWindow("Full", 0xff9900);
    const auto placed = [&](xcb_window_t window, const QRect& frame) {
        return windows.setFrame(window, frame) && eventually([&] { return windows.frame(window) == frame; });
    };
    ASSERT_TRUE(placed(full, QRect(0, 0, 1280, 1024)));
    windows.raise(other, ::getpid(), 0);
    ASSERT_TRUE(eventually([&] { return desktop.activeWindow() == other; }));
    windows.raise(full, ::getpid(), 0);
    // The window manager's activation and the program's answer wait for a
    // core when the whole suite runs: a wait that passes returns at once.
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("Notch hub hidden for a full-screen app"), 20000)) << qPrintable(application.output());
    EXPECT_TRUE(eventually([&] { return !notchPill(connection, root); }, 3000));

    ASSERT_TRUE(placed(full, QRect(100, 100, 600, 400)));
    windows.raise(other, ::getpid(), 0);
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("Notch hub back after a full-screen app"), 20000)) << qPrintable(application.output());
    EXPECT_TRUE(eventually([&] { return notchPill(connection, root).has_value(); }));

    // At quit the hub stops and nothing of it stays mapped.
    EXPECT_TRUE(application.quit());
    EXPECT_TRUE(application.output().contains(QStringLiteral("Notch hub off"))) << qPrintable(application.output());
    EXPECT_FALSE(notchPill(connection, root));
}
