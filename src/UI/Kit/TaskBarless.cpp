#include "UI/Kit/TaskBarless.h"

#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/X11Atom.h"

#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace UI {

namespace {

Qt::WidgetAttribute windowTypeAttribute(TaskBarless::Kind kind)
{
    switch (kind) {
    case TaskBarless::Kind::utility: return Qt::WA_X11NetWmWindowTypeUtility;
    case TaskBarless::Kind::popup: return Qt::WA_X11NetWmWindowTypePopupMenu;
    case TaskBarless::Kind::notification: return Qt::WA_X11NetWmWindowTypeNotification;
    case TaskBarless::Kind::dock: return Qt::WA_X11NetWmWindowTypeDock;
    }
    return Qt::WA_X11NetWmWindowTypeUtility;
}

} // namespace

TaskBarless::TaskBarless(QWidget& window)
    : QObject(&window)
{
}

void TaskBarless::keep(QWidget& window, Kind kind)
{
    // A kind of panel may say more exactly what its window is than the
    // panel it is made from.
    for (const Kind other : {Kind::utility, Kind::popup, Kind::notification, Kind::dock})
        window.setAttribute(windowTypeAttribute(other), other == kind);
    if (!window.findChild<TaskBarless*>(QString(), Qt::FindDirectChildrenOnly))
        window.installEventFilter(new TaskBarless(window));
}

bool TaskBarless::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before Qt maps the window.
    if (event->type() == QEvent::Show && watched == parent())
        writeStates(*static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void TaskBarless::writeStates(QWidget& window)
{
    xcb_connection_t* connection = Platform::applicationX11Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    const xcb_atom_t stateAtom = Platform::internX11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipped[] = {Platform::internX11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                  Platform::internX11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Added to the states Qt writes, which it keeps when it writes its own.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> present(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, stateAtom, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    const auto* states = present && present->format == 32 ? static_cast<const xcb_atom_t*>(xcb_get_property_value(present.get()))
                                                          : nullptr;
    const int count = states ? xcb_get_property_value_length(present.get()) / 4 : 0;
    for (const xcb_atom_t state : skipped) {
        if (std::find(states, states + count, state) == states + count)
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, stateAtom, XCB_ATOM_ATOM, 32, 1, &state);
    }
    xcb_flush(connection);
}

} // namespace UI
