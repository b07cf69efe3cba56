#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

namespace {

using XReply = std::unique_ptr<void, decltype(&std::free)>;

// The smallest X11 system tray: it claims the tray selection of screen 0,
// announces itself as the manager, and collects the docking requests icons
// send it. It draws and embeds nothing.
class TrayHost {
public:
    explicit TrayHost(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = internedAtom(m_connection, "_NET_SYSTEM_TRAY_S0");
        m_opcode = internedAtom(m_connection, "_NET_SYSTEM_TRAY_OPCODE");
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);

        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = internedAtom(m_connection, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(m_connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        xcb_flush(m_connection);
    }
    ~TrayHost() { xcb_disconnect(m_connection); }

    // Waits for an icon to ask to be docked; gives whether one did in time.
    bool waitForDockRequest(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const XReply owned(event, &std::free);
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                // Opcode 0 is SYSTEM_TRAY_REQUEST_DOCK.
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == m_opcode
                    && message->data.data32[1] == 0)
                    return true;
            }
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&descriptor, 1, 50);
        }
        return false;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_opcode = 0;
};

// Top-level windows of the display that are on screen.
int viewableTopLevelWindows(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    const XReply ownedTree(tree, &std::free);
    int viewable = 0;
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree) : nullptr;
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
        auto* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr);
        const XReply owned(attributes, &std::free);
        viewable += attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect;
    }
    xcb_disconnect(connection);
    return viewable;
}

// The application on an X11 display of its own, without a session bus, so
// only an X11 tray can appear.
QProcessEnvironment onDisplay(const VirtualDisplay& display)
{
    QProcessEnvironment settings = display.environment();
    settings.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    return settings;
}

} // namespace

TEST(TrayAppearance, WithoutATrayTheMainWindowShowsAndTheIconFollowsALateTray)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    TemporaryHome home;
    RunningApplication application(home.path(), onDisplay(display));
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Launch finished"), 20000)) << qPrintable(application.output());
    EXPECT_TRUE(application.output().contains(QStringLiteral("No system tray at launch; showing the main window")))
        << qPrintable(application.output());
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("Main window showing system"), eventuallyTimeoutMs));
    EXPECT_TRUE(eventually([&] { return viewableTopLevelWindows(display.name()) >= 1; })) << "the main window is on screen";

    TrayHost tray(display.name());
    EXPECT_TRUE(tray.waitForDockRequest(10000)) << "the icon asks the new tray to hold it";
    EXPECT_TRUE(application.waitForOutput(QStringLiteral("A system tray appeared; the status item is shown"), eventuallyTimeoutMs))
        << qPrintable(application.output());
}
