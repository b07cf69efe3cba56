#pragma once

#include "Support/PrivateBus.h"
#include "Support/VirtualDisplay.h"

#include <QList>
#include <QProcess>
#include <QRect>

#include <memory>

#include <xcb/xcb.h>

// A private X server with a window manager (openbox, with no key or mouse
// bindings of its own; or Xfce's xfwm4, without its compositor, over a
// settings daemon on a bus of its own) and, on request, a compositing
// manager (xcompmgr);
// client windows are made on a connection of the test's own, which the
// window manager sees as this process. Tests skip where any of it is not
// installed; what does not start within the suite's wait fails the test.
class WindowManagedDisplay {
public:
    enum class Manager { openbox, xfwm4 };

    // `serverArguments` go to the X server as well, such as a wider screen.
    explicit WindowManagedDisplay(const QStringList& serverArguments = {}, Manager manager = Manager::openbox);
    ~WindowManagedDisplay();

    // Empty when all runs; else why not, for the skip (a failure is recorded
    // already where it is installed but did not start).
    const QString& problem() const { return m_problem; }
    const QByteArray& name() const { return m_display.name(); }
    QProcessEnvironment environment() const { return m_display.environment(); }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // False where xcompmgr is not installed, or (a recorded failure) did not
    // start compositing.
    bool startCompositor();
    // Cuts the root into side-by-side monitors of these pixel rectangles, as
    // a second display would; they last as long as this object.
    bool setMonitors(const QList<QRect>& monitors);
    // The X server's process, to stop and continue it.
    qint64 serverProcessId() const { return m_display.processId(); }
    // A mapped window of this process, filled with `colour`, titled, taking
    // the polite close when `politeClose`, of the WM_CLASS `windowClass`;
    // waits until it is managed.
    xcb_window_t addWindow(const QByteArray& title, uint32_t colour, bool politeClose = true, int width = 320,
                           int height = 200, const QByteArray& windowClass = "Fixture");
    // Whether the window manager asked the window to close.
    bool askedToClose(xcb_window_t window, int timeoutMs);
    // The root's _NET_ACTIVE_WINDOW.
    xcb_window_t activeWindow();
    void fakeKey(uint8_t xKeycode, bool press);

private:
    bool startManager(Manager manager);
    void fail(const QString& problem);
    bool isManaged(xcb_window_t window);
    void readEvents();

    VirtualDisplay m_display;
    std::unique_ptr<PrivateBus> m_bus;
    QProcess m_settings;
    QProcess m_manager;
    QProcess m_compositor;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QList<xcb_window_t> m_closeAsked;
    QString m_problem;
};
