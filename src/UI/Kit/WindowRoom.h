#pragma once

#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace UI {

// Where a window of ours opens: inside its screen's work area and clear of
// the tray icon's band, which a tray that reserves no strip (trayer as it
// comes) leaves inside the work area, as the panel is placed. Every window
// that places itself asks one of these, made with the status item's
// rectangle. GUI thread.
class WindowRoom {
public:
    // Without a tray icon known: the work area.
    WindowRoom() = default;
    // `trayAnchor` gives the status item's rectangle now, empty where it is
    // not known.
    explicit WindowRoom(std::function<QRect()> trayAnchor);

    // On the tray icon's screen, else the primary one; empty with no screen.
    QRect room() const;
    // On `screen`: its work area, less the icon's band where the icon is on it.
    QRect roomOn(const QScreen& screen) const;

    // Centres the window's frame in room(), by the frame it has now, and
    // keeps it whole there once the window manager has framed it.
    void centre(QWidget& window) const;
    // Keeps the frame of a window placed by other means whole in the room of
    // its screen once the window manager has framed it.
    void keepWhole(QWidget& window) const;

private:
    std::function<QRect()> m_trayAnchor;
};

} // namespace UI
