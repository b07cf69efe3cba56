#pragma once

#include "Platform/Desktop/Windows/DesktopWindow.h"
#include "Platform/Desktop/Windows/ScreenArea.h"
#include "Platform/Desktop/Windows/StackedWindow.h"
#include "Platform/Desktop/Windows/TaskBarButton.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>

#include <optional>

namespace Platform {

// The windows of the desktop through its window manager: each process's
// windows on the current desktop, top first; raising, activating and
// politely closing them; which app was activated; and pictures of windows
// where a compositing manager keeps them. Without a window manager that
// follows the desktop conventions every list is empty.
//
// `windows` blocks on the display server and is called from one worker
// thread at a time, `pictureCandidates` and `picture` from any worker
// thread (one at a time is served); the rest on the GUI thread.
class WindowSystem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The ordinary and dialog windows of each process (untyped ones too).
    virtual QHash<qint32, QList<DesktopWindow>> windows(const QList<qint32>& pids) = 0;
    // Brings the window forward (un-minimising it), or with none the
    // process's top window; `eventTime` is the time of the input that asked
    // for it (0: now). Returns at once.
    virtual void raise(std::optional<quint64> window, qint32 pid, uint32_t eventTime) = 0;
    // Asks the window to close as its close button would; false when it
    // cannot be asked without the window manager killing its client.
    virtual bool close(quint64 window) = 0;
    // Asks the window manager to minimise the window; returns at once.
    virtual void minimise(quint64 window) = 0;
    // Maps a minimised window back, as a task bar does, without raising it
    // above the others by force; returns at once.
    virtual void mapBack(quint64 window) = 0;

    // Whether a window manager that lists its windows runs (none on Wayland
    // or a bare X server); GUI thread, one round trip.
    virtual bool isAvailable() = 0;
    // Whether a compositing manager keeps windows' pictures now.
    virtual bool picturesAvailable() = 0;

    // Starts following which process is activated (`activated`).
    virtual void followActivations() = 0;
    virtual std::optional<qint32> activeProcess() const = 0;

    // Windows that can be pictured now: viewable, while a compositing
    // manager keeps their contents; empty otherwise.
    virtual QList<DesktopWindow> pictureCandidates() = 0;
    // The window's frame as it shows, scaled to `size` (none: full size);
    // a null image when it cannot be had.
    virtual QImage picture(quint64 window, std::optional<QSize> size) = 0;

    // Placing windows, GUI thread, y-down global pixels. The focused
    // window (`_NET_ACTIVE_WINDOW`) and its process, a process's top normal
    // window, a window's frame with its decorations, and asking for a new
    // frame: false when the window manager refuses to move or resize it,
    // else the frame arrives later.
    virtual std::optional<quint64> focusedWindow() = 0;
    virtual std::optional<qint32> processOf(quint64 window) = 0;
    virtual std::optional<quint64> mainWindow(qint32 pid) = 0;
    virtual std::optional<QRect> frame(quint64 window) = 0;
    virtual bool setFrame(quint64 window, const QRect& frame) = 0;
    // The displays, the primary first.
    virtual QList<ScreenArea> screens() = 0;
    // The client windows of the current desktop that show (not hidden) and
    // name their process, top first. GUI thread; one listing's round trip,
    // bounded like every GUI-thread question.
    virtual QList<StackedWindow> stackedWindows() { return {}; }

    // The task bar's buttons of the client windows, top window first, as
    // the task bar publishes them (`_NET_WM_ICON_GEOMETRY`); empty where no
    // task bar publishes any. Blocks on the display server: worker threads
    // only, which take turns.
    virtual QList<TaskBarButton> taskBarButtons() = 0;
    // Starts or stops following the places, so `taskBarButtonsChanged`
    // comes when the task bar moves a button or windows come and go.
    virtual void followTaskBarButtons(bool on) = 0;

signals:
    void activated(qint32 pid);
    void taskBarButtonsChanged();
};

} // namespace Platform
