#include "Platform/Desktop/Windows/X11PillStacking.h"

#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

bool pillIsOverrideRedirect(xcb_connection_t* connection, xcb_window_t window)
{
    auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const std::unique_ptr<void, decltype(&std::free)> owned(attributes, &std::free);
    return attributes && attributes->override_redirect;
}

xcb_window_t pillTopChild(xcb_connection_t* connection, xcb_window_t root)
{
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    const std::unique_ptr<void, decltype(&std::free)> owned(tree, &std::free);
    if (!tree || xcb_query_tree_children_length(tree) == 0)
        return XCB_WINDOW_NONE;
    return xcb_query_tree_children(tree)[xcb_query_tree_children_length(tree) - 1];
}

} // namespace

// Under openbox: a window of another client joins, out of the window
// manager's hands and above the managed windows; an activation and a desktop
// change are told; without a display nothing is asked.
TEST(X11PillStacking, JoiningPutsTheWindowAboveAndActivationsAreTold)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    xcb_connection_t* connection = desktop.connection();
    const xcb_window_t pill = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, pill, desktop.root(), 575, 0, 130, 24, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(connection);
    const xcb_window_t first = desktop.addWindow("First", 0x336699);

    Platform::Linux::X11PillStacking stacking(desktop.name());
    EXPECT_TRUE(stacking.missingSymbols().isEmpty());
    EXPECT_EQ(stacking.join(0), Platform::PillStacking::Join::refused);
    EXPECT_EQ(stacking.join(pill), Platform::PillStacking::Join::onTop);
    EXPECT_TRUE(pillIsOverrideRedirect(connection, pill));
    xcb_map_window(connection, pill);
    xcb_flush(connection);

    QSignalSpy activations(&stacking, &Platform::PillStacking::activationChanged);
    QSignalSpy desktops(&stacking, &Platform::PillStacking::desktopChanged);
    stacking.follow(true);
    desktop.addWindow("Second", 0x993366);
    EXPECT_TRUE(eventually([&] { return !activations.isEmpty(); }));
    const uint32_t other = 1;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, desktop.root(), internedAtom(connection, "_NET_CURRENT_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &other);
    xcb_flush(connection);
    EXPECT_TRUE(eventually([&] { return !desktops.isEmpty(); }));
    // A new managed window came above; raised again, the pill is on top.
    stacking.raise(pill);
    EXPECT_TRUE(eventually([&] { return pillTopChild(connection, desktop.root()) == pill; }));
    Q_UNUSED(first);

    Platform::Linux::X11PillStacking nowhere(QByteArray(":999"));
    EXPECT_EQ(nowhere.missingSymbols(), QStringList{QStringLiteral("X11")});
    EXPECT_EQ(nowhere.join(pill), Platform::PillStacking::Join::refused);
}

// Without a window manager the desktop's name has not been made: a change on
// the root, which may be that one, is told as one (and the activation made
// by it as itself).
TEST(X11PillStacking, AChangeOfANameNotYetMadeIsTold)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    Platform::Linux::X11PillStacking stacking(display.name());
    QSignalSpy activations(&stacking, &Platform::PillStacking::activationChanged);
    QSignalSpy desktops(&stacking, &Platform::PillStacking::desktopChanged);
    stacking.follow(true);

    xcb_connection_t* connection = xcb_connect(display.name().constData(), nullptr);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(connection, &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t window = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, internedAtom(connection, "_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &window);
    xcb_flush(connection);
    EXPECT_TRUE(eventually([&] { return !activations.isEmpty() && !desktops.isEmpty(); }));
}
