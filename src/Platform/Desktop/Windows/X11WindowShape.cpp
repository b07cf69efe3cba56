#include "Platform/Desktop/Windows/X11WindowShape.h"

#include <QList>

#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace Platform {

bool setWindowShape(xcb_connection_t* connection, uint32_t window, const QRegion& shape)
{
    if (!connection || xcb_connection_has_error(connection) || window == XCB_WINDOW_NONE)
        return false;
    if (shape.isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
    } else {
        QList<xcb_rectangle_t> rectangles;
        rectangles.reserve(shape.rectCount());
        for (const QRect& rect : shape)
            rectangles.append({int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height())});
        // A region's rectangles come in bands, top to bottom and left to right.
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
                             uint32_t(rectangles.size()), rectangles.constData());
    }
    xcb_flush(connection);
    return true;
}

} // namespace Platform
