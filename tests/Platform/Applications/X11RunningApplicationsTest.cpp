#include "Platform/Applications/X11RunningApplications.h"

#include "Platform/Applications/X11ClientListReader.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/VirtualDisplay.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"

#include <QProcess>
#include <QSignalSpy>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include <unistd.h>

using Platform::Linux::X11RunningApplications;

namespace {

// Stands in for the window manager: it keeps the root window's client list
// and, redirecting the root's structure requests, receives the close
// requests sent to it.
class ClientListKeeper {
public:
    explicit ClientListKeeper(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        // A window manager that honours close requests has made their atom.
        m_close = atom("_NET_CLOSE_WINDOW");
        xcb_flush(m_connection);
    }
    ~ClientListKeeper() { xcb_disconnect(m_connection); }

    // A window claimed by `pid`, of the given class and, when named, type;
    // its client takes the polite close unless `politeClose` is false.
    xcb_window_t addWindow(qint64 pid, const QByteArray& windowClass, const char* type = nullptr,
                           bool politeClose = true)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const uint32_t process = uint32_t(pid);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &process);
        const QByteArray classes = windowClass.toLower() + '\0' + windowClass + '\0';
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(classes.size()), classes.constData());
        if (politeClose) {
            const xcb_atom_t deleteWindow = atom("WM_DELETE_WINDOW");
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32,
                                1, &deleteWindow);
        }
        if (type) {
            const xcb_atom_t typeAtom = atom(type);
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"),
                                XCB_ATOM_ATOM, 32, 1, &typeAtom);
        }
        m_clients.append(window);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW,
                            32, uint32_t(m_clients.size()), m_clients.constData());
        xcb_flush(m_connection);
        return window;
    }

    // The windows the next close requests name, waiting a while for `count`
    // of them.
    QList<quint64> closeRequests(int count)
    {
        QList<quint64> windows;
        eventually(
            [&] {
                while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                    const std::unique_ptr<void, decltype(&std::free)> owned(event, &std::free);
                    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                        continue;
                    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                    if (message->type == m_close && message->format == 32 && message->data.data32[1] == 2)
                        windows.append(message->window);
                }
                return windows.size() >= count;
            },
            5000);
        return windows;
    }

private:
    xcb_atom_t atom(const char* name) { return internedAtom(m_connection, name); }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_close = XCB_ATOM_NONE;
    QList<uint32_t> m_clients;
};

const Platform::RunningApplication* withPid(const QList<Platform::RunningApplication>& applications, qint64 pid)
{
    for (const Platform::RunningApplication& application : applications) {
        if (application.pid == pid)
            return &application;
    }
    return nullptr;
}

} // namespace

TEST(X11RunningApplications, FollowsTheClientListAndAsksTheWindowManagerToCloseWindows)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    FileTree tree;
    tree.write(QStringLiteral("applications/fixture.desktop"),
               "[Desktop Entry]\nType=Application\nName=Fixture\nExec=fixture\n");
    // A second process of this user, for the desktop's panel.
    QProcess panelProcess;
    panelProcess.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(panelProcess.waitForStarted());

    // Following starts before the window manager has listed any window.
    ClientListKeeper manager(display.name());
    X11RunningApplications running(display.name(), {tree.filePath(QStringLiteral("applications"))});
    QSignalSpy changes(&running, &X11RunningApplications::changed);
    running.watch();
    const xcb_window_t first = manager.addWindow(::getpid(), "Fixture");
    manager.addWindow(panelProcess.processId(), "Panel", "_NET_WM_WINDOW_TYPE_DOCK");
    ASSERT_TRUE(eventually([&] { return running.applications().size() == 2; }));

    const Platform::RunningApplication* fixture = withPid(running.applications(), ::getpid());
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->identifier, "fixture");
    EXPECT_EQ(fixture->name, "Fixture");
    EXPECT_EQ(fixture->entryFile, tree.filePath(QStringLiteral("applications/fixture.desktop")));
    EXPECT_EQ(fixture->windows, QList<quint64>{first});
    EXPECT_TRUE(fixture->isRegular);
    const Platform::RunningApplication* panel = withPid(running.applications(), panelProcess.processId());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isRegular) << "a dock is part of the desktop";
    EXPECT_TRUE(panel->windows.isEmpty());

    // A window that appears is seen without being asked for.
    const xcb_window_t second = manager.addWindow(::getpid(), "Fixture", nullptr, false);
    ASSERT_TRUE(eventually(
        [&] {
            const Platform::RunningApplication* app = withPid(running.applications(), ::getpid());
            return app && app->windows.size() == 2;
        }));
    EXPECT_EQ(withPid(running.applications(), ::getpid())->windows, (QList<quint64>{first, second}));
    EXPECT_GE(changes.size(), 2);

    // The window whose client would only be killed is passed over.
    running.close({second, first});
    EXPECT_EQ(manager.closeRequests(1), (QList<quint64>{first}));

    panelProcess.kill();
    panelProcess.waitForFinished();
}

TEST(X11RunningApplications, WithoutADisplayThereAreNone)
{
    X11RunningApplications running(QByteArray(), {});
    running.watch();
    running.close({1});
    EXPECT_TRUE(running.applications().isEmpty());
}

TEST(X11RunningApplications, AnAppCarriesItsEntrysIconAndTheIconItsWindowGivesItself)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    FileTree tree;
    tree.write(QStringLiteral("applications/fixture.desktop"),
               "[Desktop Entry]\nType=Application\nName=Fixture\nExec=fixture\nIcon=/opt/fixture/fixture.svg\n");
    const xcb_window_t window = desktop.addWindow("Fixture", 0xff0000);
    // A small icon and a big one, as toolkits give them.
    QList<uint32_t> icon{16, 16};
    icon.append(QList<uint32_t>(16 * 16, 0xffff0000));
    icon.append({256, 256});
    icon.append(QList<uint32_t>(256 * 256, 0xff0000ff));
    xcb_change_property(desktop.connection(), XCB_PROP_MODE_REPLACE, window,
                        internedAtom(desktop.connection(), "_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                        uint32_t(icon.size()), icon.constData());
    xcb_flush(desktop.connection());

    X11RunningApplications running(desktop.name(), {tree.filePath(QStringLiteral("applications"))});
    running.watch();
    ASSERT_TRUE(eventually([&] { return withPid(running.applications(), ::getpid()); }));
    const Platform::RunningApplication* fixture = withPid(running.applications(), ::getpid());
    EXPECT_EQ(fixture->icon, QStringLiteral("/opt/fixture/fixture.svg"));
    const int side = Platform::Linux::X11ClientListReader::iconSide;
    ASSERT_EQ(fixture->windowIcon.size(), QSize(side, side)) << "the big one, made the size it is drawn at";
    EXPECT_EQ(fixture->windowIcon.pixel(side / 2, side / 2), 0xff0000ffu);
}

// A window that names no _NET_WM_PID is listed as its client's process, as
// the X server knows it.
TEST(X11RunningApplications, AWindowNamingNoPidIsItsClientsAsTheServerKnowsIt)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    FileTree tree;
    tree.write(QStringLiteral("applications/fixture.desktop"),
               "[Desktop Entry]\nType=Application\nName=Fixture\nExec=fixture\n");
    const xcb_window_t window = desktop.addWindow("Fixture", 0x00ff00);
    xcb_delete_property(desktop.connection(), window, internedAtom(desktop.connection(), "_NET_WM_PID"));
    xcb_flush(desktop.connection());

    X11RunningApplications running(desktop.name(), {tree.filePath(QStringLiteral("applications"))});
    running.watch();
    EXPECT_TRUE(eventually([&] { return withPid(running.applications(), ::getpid()) != nullptr; }));
}
