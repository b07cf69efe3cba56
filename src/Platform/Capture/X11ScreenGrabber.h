#pragma once

#include "Platform/Capture/ScreenGrabber.h"

#include <QMutex>

#include <memory>

namespace Platform {
class WindowSystem;
}

namespace Platform::Linux {

class X11DisplayConnection;

// The root window's pixels by GetImage on a connection of its own; a
// window's picture from the window system while a compositing manager keeps
// it, else the part of the screen it covers.
class X11ScreenGrabber : public ScreenGrabber {
public:
    X11ScreenGrabber(QByteArray displayName, bool x11Session, WindowSystem& windows);
    ~X11ScreenGrabber() override;

    QList<QRect> screens() override;
    Base::Result<QImage> grabArea(const QRect& area) override;
    Base::Result<QImage> grabWindow(quint64 window) override;

    // The top-level window's frame in root coordinates.
    std::optional<QRect> frameOf(quint64 window);
    // The top-level window under the pointer.
    std::optional<quint64> windowUnderPointer();

private:
    QMutex m_lock;
    bool m_x11Session;
    WindowSystem& m_windows;
    std::unique_ptr<X11DisplayConnection> m_display;
};

} // namespace Platform::Linux
