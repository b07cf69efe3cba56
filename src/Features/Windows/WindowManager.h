#pragma once

#include "Features/Windows/DisplayArea.h"
#include "Features/Windows/WindowOutcome.h"
#include "Features/Windows/WindowPosition.h"

#include <QRectF>

#include <functional>
#include <optional>

namespace Platform {
class WindowSystem;
}

namespace Features::Windows {

// Puts the focused window at a position, on another display or back where
// it was, and toggles filling the screen. One record, for the whole
// program, remembers the frame before the last move so it can be put back.
// GUI thread; frames are y-up here and y-down on the window system.
class WindowManager {
public:
    explicit WindowManager(Platform::WindowSystem& windows);

    struct FocusedWindow {
        qint32 pid = 0;
        quint64 window = 0;
    };

    // Each acts on `target` when given (the window that was in front when
    // the palette opened), else on the focused window.
    WindowOutcome move(WindowPosition position, const std::optional<FocusedWindow>& target = std::nullopt);
    WindowOutcome moveToDisplay(int offset, const std::optional<FocusedWindow>& target = std::nullopt);
    // Answer: whether a window was put back.
    WindowOutcome restoreLast(const std::optional<FocusedWindow>& target = std::nullopt);
    // Answer: true when the window fills the screen now, false when it was
    // put back.
    WindowOutcome toggleMaximise(const FocusedWindow& focused);
    // The app's main window to a position; never touches the record.
    bool move(WindowPosition position, qint32 pid);

    // The position the app's main window sits at, within 8 points.
    std::optional<WindowPosition> snappedPosition(qint32 pid) const;

    std::optional<FocusedWindow> focusedWindow(WindowFailure& failure);

private:
    struct Restore {
        qint32 pid = 0;
        quint64 window = 0;
        QRectF frame;
    };

    // A window's y-up frame with the displays it was read against.
    struct Placed {
        QRectF frame;
        QList<DisplayArea> screens;
        qsizetype screen = 0;
        double primaryHeight = 0;

        const QRectF& visibleFrame() const { return screens.at(screen).visibleFrame; }
    };

    QList<DisplayArea> displays() const;
    std::optional<Placed> placed(quint64 window) const;
    // Moves the focused window to the frame `targetOf` gives and remembers
    // where it was.
    WindowOutcome moveFront(const std::function<QRectF(const Placed&)>& targetOf,
                            const std::optional<FocusedWindow>& target);
    std::optional<FocusedWindow> windowToMove(const std::optional<FocusedWindow>& target, WindowFailure& failure);
    bool write(quint64 window, const QRectF& frame, double primaryHeight);
    double primaryHeight() const;
    bool remembers(const FocusedWindow& focused) const;

    Platform::WindowSystem& m_windows;
    std::optional<Restore> m_restore;
};

} // namespace Features::Windows
