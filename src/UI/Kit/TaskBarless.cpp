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

const char* windowTypeName(TaskBarless::Kind kind)
{
    switch (kind) {
    case TaskBarless::Kind::utility: return "_NET_WM_WINDOW_TYPE_UTILITY";
    case TaskBarless::Kind::popup: return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    case TaskBarless::Kind::notification: return "_NET_WM_WINDOW_TYPE_NOTIFICATION";
    case TaskBarless::Kind::dock: return "_NET_WM_WINDOW_TYPE_DOCK";
    }
    return "_NET_WM_WINDOW_TYPE_UTILITY";
}

} // namespace

TaskBarless::TaskBarless(QWidget& window, Kind kind)
    : QObject(&window)
    , m_kind(kind)
{
}

void TaskBarless::keep(QWidget& window, Kind kind)
{
    // A kind of panel may say more exactly what its window is than the
    // panel it is made from.
    if (auto* kept = window.findChild<TaskBarless*>(QString(), Qt::FindDirectChildrenOnly)) {
        kept->m_kind = kind;
        return;
    }
    window.installEventFilter(new TaskBarless(window, kind));
}

bool TaskBarless::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = static_cast<QWidget*>(watched);
    if (watched != parent())
        return QObject::eventFilter(watched, event);
    // The show event comes before Qt maps the window; the window manager
    // may still drop the states of the showing before, once it sees that
    // unmap, so they are asked for again at the first paint, once mapped.
    if (event->type() == QEvent::Show) {
        writeProperties(*window);
        m_askOnceShown = true;
    } else if (event->type() == QEvent::Paint && m_askOnceShown) {
        m_askOnceShown = false;
        askIfDropped(*window);
    }
    return QObject::eventFilter(watched, event);
}

QList<quint32> TaskBarless::skippedStates(xcb_connection_t* connection)
{
    return {Platform::internX11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
            Platform::internX11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
}

QList<quint32> TaskBarless::presentStates(xcb_connection_t* connection, quint32 window)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, Platform::internX11Atom(connection, "_NET_WM_STATE"),
                                                XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return QList<quint32>(states, states + xcb_get_property_value_length(reply.get()) / 4);
}

void TaskBarless::writeProperties(QWidget& window) const
{
    xcb_connection_t* connection = Platform::applicationX11Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    // Qt names a tool window a utility; ours first, which a window manager
    // reads before the others.
    const xcb_atom_t types[] = {Platform::internX11Atom(connection, windowTypeName(m_kind)),
                                Platform::internX11Atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Platform::internX11Atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 2, types);
    // Added to the states Qt writes, which it keeps when it writes its own.
    const QList<quint32> present = presentStates(connection, id);
    const xcb_atom_t stateAtom = Platform::internX11Atom(connection, "_NET_WM_STATE");
    for (const xcb_atom_t state : skippedStates(connection)) {
        if (!present.contains(state))
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, stateAtom, XCB_ATOM_ATOM, 32, 1, &state);
    }
    xcb_flush(connection);
}

void TaskBarless::askIfDropped(QWidget& window)
{
    xcb_connection_t* connection = Platform::applicationX11Connection();
    // No window manager keeps the states of a window it does not manage.
    if (!connection || window.windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    const QList<quint32> present = presentStates(connection, id);
    const QList<quint32> skipped = skippedStates(connection);
    if (present.contains(skipped[0]) && present.contains(skipped[1]))
        return;
    // _NET_WM_STATE's add, as a pager asks for a mapped window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = Platform::internX11Atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = 1;
    message.data.data32[1] = skipped[0];
    message.data.data32[2] = skipped[1];
    message.data.data32[3] = 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace UI
