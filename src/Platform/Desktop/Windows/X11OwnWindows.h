#pragma once

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QList>

struct xcb_connection_t;

namespace Platform::Linux {

// Our windows on Qt's own X11 connection, since Qt made them there: the
// SHAPE extension, the EWMH window type, states and desktop, and
// `WM_NORMAL_HINTS`. It is the one writer of our windows' `_NET_WM_STATE`
// beside Qt: it adds and takes out states, into the property before a window
// is mapped (keeping what Qt wrote there) and through the window manager once
// it is, and asks again for a window's states at each of its maps. Nothing
// where Qt is not on X11.
class X11OwnWindows : public OwnWindows, private QAbstractNativeEventFilter {
public:
    X11OwnWindows();
    ~X11OwnWindows() override;

    void setShape(quint64 window, const QRegion& shape) override;
    void keepOutOfWindowLists(quint64 window, Kind kind) override;
    void keepOnEveryDesktop(quint64 window) override;
    void keepOnEveryDesktop(quint64 window, Layer layer) override;
    void keepProportions(quint64 window, QSize minimum, QSizeF aspect) override;
    void followFocus(quint64 window) override;
    bool hasLostFocus(quint64 window) const override;
    bool hasInputFocus(quint64 window) const override;
    bool grabPointer(quint64 window) override;
    void letPointerGo() override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    static xcb_connection_t* connection();
    // Maps, focus and destruction of our windows, seen as Qt receives them.
    void watchEvents();
    quint32 atom(const QByteArray& name);
    // Adds `added` to the window's states and takes `removed` out; the added
    // ones are asked for again at each map.
    void changeStates(quint32 window, const QList<QByteArray>& added, const QList<QByteArray>& removed);
    void askWindowManager(quint32 window, bool add, const QList<quint32>& states);
    void setEveryDesktop(quint32 window);

    bool m_filtering = false;
    QHash<QByteArray, quint32> m_atoms;
    // The states each of our windows is kept in, until it is destroyed.
    QHash<quint32, QList<QByteArray>> m_keptStates;
    // Whether the focus reached each followed window since it was followed.
    QHash<quint32, bool> m_focusReached;
};

} // namespace Platform::Linux
