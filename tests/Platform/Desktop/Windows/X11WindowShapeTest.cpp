#include "Platform/Desktop/Windows/X11WindowShape.h"

#include "Support/VirtualDisplay.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The window's bounding shape as the server holds it.
QRegion boundingShape(xcb_connection_t* connection, xcb_window_t window)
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

TEST(X11WindowShape, CutsTheWindowAndMakesItWholeAgain)
{
    EXPECT_FALSE(Platform::setWindowShape(nullptr, 5, QRegion(0, 0, 4, 4)));
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    xcb_connection_t* connection = xcb_connect(display.name().constData(), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 40, 30, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);

    const QRegion cut = QRegion(2, 0, 36, 1) + QRegion(0, 1, 40, 28) + QRegion(2, 29, 36, 1);
    ASSERT_TRUE(Platform::setWindowShape(connection, window, cut));
    EXPECT_EQ(boundingShape(connection, window), cut);

    ASSERT_TRUE(Platform::setWindowShape(connection, window, QRegion()));
    EXPECT_EQ(boundingShape(connection, window), QRegion(0, 0, 40, 30));
    EXPECT_FALSE(Platform::setWindowShape(connection, XCB_WINDOW_NONE, cut));
    xcb_disconnect(connection);
}

} // namespace
