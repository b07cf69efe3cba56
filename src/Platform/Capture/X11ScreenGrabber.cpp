#include "Platform/Capture/X11ScreenGrabber.h"

#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Desktop/X11Compositing.h"
#include "Platform/Desktop/X11DisplayConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QScreen>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace Platform::Linux {

namespace {

const QString x11ScreenGrabberNoSession =
    QStringLiteral("This session does not let Tessary capture the screen; log in to an X11 session.");

QList<QRect> x11ScreenGrabberScreensNow()
{
    QList<QRect> screens;
    const auto deviceRect = [](QScreen* screen) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect geometry = screen->geometry();
        return QRect(geometry.topLeft() * ratio, geometry.size() * ratio);
    };
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.append(deviceRect(primary));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.append(deviceRect(screen));
    return screens;
}

} // namespace

X11ScreenGrabber::X11ScreenGrabber(QByteArray displayName, bool x11Session, WindowSystem& windows)
    : m_x11Session(x11Session)
    , m_windows(windows)
    , m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
{
}

X11ScreenGrabber::~X11ScreenGrabber() = default;

QList<QRect> X11ScreenGrabber::screens()
{
    if (!m_x11Session || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    // The screens are the GUI thread's to read.
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        return x11ScreenGrabberScreensNow();
    QList<QRect> screens;
    QMetaObject::invokeMethod(application, [&screens] { screens = x11ScreenGrabberScreensNow(); },
                              Qt::BlockingQueuedConnection);
    return screens;
}

Base::Result<QImage> X11ScreenGrabber::grabArea(const QRect& wanted)
{
    QMutexLocker lock(&m_lock);
    if (!m_x11Session || !m_display->ensureConnected())
        return Base::failure(x11ScreenGrabberNoSession);
    xcb_connection_t* connection = m_display->connection();
    const XcbReply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_display->root()), nullptr));
    if (!root)
        return Base::failure(x11ScreenGrabberNoSession);
    const QRect area = wanted.intersected(QRect(0, 0, root->width, root->height));
    if (area.isEmpty())
        return Base::failure(QStringLiteral("That area is not on the screen."));
    QImage image(area.size(), QImage::Format_RGB32);
    // GetImage answers are bounded by the request size: take the area in bands.
    const int bytesPerRow = area.width() * 4;
    const int rowsPerBand = std::max(1, int((4 * 1024 * 1024) / bytesPerRow));
    for (int top = 0; top < area.height(); top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, area.height() - top);
        const XcbReply<xcb_get_image_reply_t> band(xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_display->root(), int16_t(area.x()),
                          int16_t(area.y() + top), uint16_t(area.width()), uint16_t(rows), ~0u),
            nullptr));
        if (!band || (band->depth != 24 && band->depth != 32))
            return Base::failure(QStringLiteral("The screen's pixels could not be read."));
        const int length = xcb_get_image_data_length(band.get());
        if (length < bytesPerRow * rows)
            return Base::failure(QStringLiteral("The screen's pixels could not be read."));
        const uint8_t* data = xcb_get_image_data(band.get());
        for (int row = 0; row < rows; ++row)
            std::memcpy(image.scanLine(top + row), data + qsizetype(row) * bytesPerRow, size_t(bytesPerRow));
    }
    return image;
}

std::optional<QRect> X11ScreenGrabber::frameOf(quint64 window)
{
    QMutexLocker lock(&m_lock);
    if (!m_x11Session || !m_display->ensureConnected())
        return std::nullopt;
    xcb_connection_t* connection = m_display->connection();
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, uint32_t(window)), nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, uint32_t(window), m_display->root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x - geometry->border_width, origin->dst_y - geometry->border_width,
                 geometry->width + 2 * geometry->border_width, geometry->height + 2 * geometry->border_width);
}

std::optional<quint64> X11ScreenGrabber::windowUnderPointer()
{
    QMutexLocker lock(&m_lock);
    if (!m_x11Session || !m_display->ensureConnected())
        return std::nullopt;
    xcb_connection_t* connection = m_display->connection();
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_display->root()), nullptr));
    if (!pointer || pointer->child == XCB_WINDOW_NONE)
        return std::nullopt;
    return pointer->child;
}

Base::Result<QImage> X11ScreenGrabber::grabWindow(quint64 window)
{
    bool composited = false;
    {
        QMutexLocker lock(&m_lock);
        composited = m_x11Session && m_display->ensureConnected() && compositingManagerRuns(m_display->connection());
    }
    if (composited) {
        QImage picture = m_windows.picture(window, std::nullopt);
        if (!picture.isNull())
            return picture.convertToFormat(QImage::Format_ARGB32);
    }
    const std::optional<QRect> frame = frameOf(window);
    if (!frame)
        return Base::failure(QStringLiteral("That window could not be found."));
    return grabArea(*frame);
}

} // namespace Platform::Linux
