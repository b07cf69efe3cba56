#pragma once

#include <QList>
#include <QObject>

class QWidget;
struct xcb_connection_t;

namespace UI {

// Keeps one of our floating windows out of the desktop's window lists and
// pagers and names what it is (_NET_WM_WINDOW_TYPE), so a list or the window
// manager does not take it for a program's window. Window managers drop a
// window's states when it is withdrawn, so they are written again before
// every map. Nothing off X11.
class TaskBarless : public QObject {
    Q_OBJECT
public:
    enum class Kind { utility, popup, notification, dock };

    // Owned by `window`; called again, only the kind changes.
    static void keep(QWidget& window, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TaskBarless(QWidget& window, Kind kind);
    static QList<quint32> skippedStates(xcb_connection_t* connection);
    static QList<quint32> presentStates(xcb_connection_t* connection, quint32 window);
    void writeProperties(QWidget& window) const;
    static void askIfDropped(QWidget& window);

    Kind m_kind;
    bool m_askOnceShown = false;
};

} // namespace UI
