#pragma once

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QObject>

class QWidget;

namespace UI {

// Keeps one of our floating windows out of the desktop's window lists and
// pagers and names what it is, so a list or the window manager does not take
// it for a program's window: asked of `Platform::OwnWindows` before every
// map, which asks again once mapped where the window manager dropped it.
class TaskBarless : public QObject {
    Q_OBJECT
public:
    using Kind = Platform::OwnWindows::Kind;

    // Owned by `window`; called again, only the kind changes.
    static void keep(QWidget& window, Platform::OwnWindows& windows, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TaskBarless(QWidget& window, Platform::OwnWindows& windows, Kind kind);

    Platform::OwnWindows& m_windows;
    Kind m_kind;
};

} // namespace UI
