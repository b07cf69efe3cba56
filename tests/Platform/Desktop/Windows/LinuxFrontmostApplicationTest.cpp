#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"

#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"

#include <gtest/gtest.h>

namespace {

void setCardinal(xcb_connection_t* connection, xcb_window_t window, const char* property, xcb_atom_t type,
                 uint32_t value)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internedAtom(connection, property), type, 32, 1,
                        &value);
}

// Returns once the server has carried out every request sent before.
void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

TEST(LinuxFrontmostApplication, TellsTheProcessOfTheWindowInFront)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.isRunning());
    xcb_connection_t* connection = xcb_connect(display.name().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto makeWindow = [&] {
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        return window;
    };
    const xcb_window_t withProcess = makeWindow();
    const xcb_window_t withoutProcess = makeWindow();
    setCardinal(connection, withProcess, "_NET_WM_PID", XCB_ATOM_CARDINAL, 4242);
    setCardinal(connection, root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, withProcess);
    roundTrip(connection);

    Platform::Linux::LinuxFrontmostApplication front(display.name(), {});
    EXPECT_EQ(front.processId(), 4242);
    const auto snapshot = front.snapshot(QStringLiteral("tessary"));
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->processId, 4242);

    setCardinal(connection, root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, withoutProcess);
    roundTrip(connection);
    EXPECT_EQ(front.processId(), std::nullopt);
    xcb_disconnect(connection);
}
