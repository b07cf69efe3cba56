#pragma once

#include "Platform/Desktop/Windows/DesktopWindow.h"
#include "Platform/Desktop/Windows/X11ClientPids.h"
#include "Platform/Desktop/Windows/StackedWindow.h"
#include "Platform/Desktop/Windows/TaskBarButton.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>

#include <memory>
#include <optional>

namespace Platform::Linux {

class X11DisplayConnection;

// Reads an X display's client windows on a connection of its own: which
// windows a process shows on the current desktop, their frames, and
// pictures of them. One thread at a time.
class X11WindowReader {
public:
    explicit X11WindowReader(QByteArray displayName);
    ~X11WindowReader();
    X11WindowReader(const X11WindowReader&) = delete;
    X11WindowReader& operator=(const X11WindowReader&) = delete;

    // The client windows, top first (the stacking list reversed).
    QList<uint32_t> clientsTopFirst();
    QHash<qint32, QList<DesktopWindow>> windows(const QList<qint32>& pids);
    // Every shown client of the current desktop that names its process.
    QList<StackedWindow> stackedWindows();
    // The process's top window on any desktop.
    std::optional<uint32_t> topWindowOf(qint32 pid);
    std::optional<qint32> processOf(uint32_t window);
    // The frame the window manager draws around the window; none when the
    // window is gone.
    std::optional<QRect> frameOf(uint32_t window);
    QList<DesktopWindow> pictureCandidates();
    // The task bar's published button of each client window that has one.
    QList<TaskBarButton> taskBarButtons();
    QImage picture(uint32_t frame, std::optional<QSize> size);

    X11DisplayConnection& display() { return *m_display; }

private:
    struct Facts;
    QList<Facts> factsOf(const QList<uint32_t>& windows);
    QList<uint32_t> topLevelsOf(const QList<uint32_t>& windows);
    std::optional<uint32_t> pictureFormatOf(uint32_t visual);
    QImage imageOf(uint32_t drawable, const QSize& size, uint8_t depth);
    QImage scaled(uint32_t pixmap, const QSize& from, const QSize& to, uint32_t visual, uint8_t depth);

    std::unique_ptr<X11DisplayConnection> m_display;
    QHash<uint32_t, uint32_t> m_pictureFormats; // visual -> XRender format
    bool m_pictureFormatsRead = false;
    bool m_compositeAsked = false;
    X11ClientPids m_pids;
};

} // namespace Platform::Linux
