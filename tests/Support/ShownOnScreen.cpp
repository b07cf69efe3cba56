#include "Support/ShownOnScreen.h"

#include "Platform/Desktop/ApplicationX11Connection.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

namespace ShownOnScreen {

void fillDesktop(QRgb colour)
{
    xcb_connection_t* connection = Platform::applicationX11Connection();
    if (!connection)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t pixel = colour & RGB_MASK;
    xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
    xcb_flush(connection);
}

QImage grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace ShownOnScreen
