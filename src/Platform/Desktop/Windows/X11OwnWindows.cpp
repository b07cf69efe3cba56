#include "Platform/Desktop/Windows/X11OwnWindows.h"

#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/Windows/X11InputFocus.h"
#include "Platform/Desktop/Windows/X11PointerGrab.h"
#include "Platform/Desktop/Windows/X11WindowShape.h"
#include "Platform/Desktop/X11Atom.h"

#include <QCoreApplication>
#include <QRegion>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Platform::Linux {

namespace {

QByteArray windowTypeName(OwnWindows::Kind kind)
{
    switch (kind) {
    case OwnWindows::Kind::utility: return QByteArrayLiteral("_NET_WM_WINDOW_TYPE_UTILITY");
    case OwnWindows::Kind::popup: return QByteArrayLiteral("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    case OwnWindows::Kind::notification: return QByteArrayLiteral("_NET_WM_WINDOW_TYPE_NOTIFICATION");
    case OwnWindows::Kind::dock: return QByteArrayLiteral("_NET_WM_WINDOW_TYPE_DOCK");
    }
    return QByteArrayLiteral("_NET_WM_WINDOW_TYPE_UTILITY");
}

QByteArray layerName(OwnWindows::Layer layer)
{
    return layer == OwnWindows::Layer::below ? QByteArrayLiteral("_NET_WM_STATE_BELOW")
                                             : QByteArrayLiteral("_NET_WM_STATE_ABOVE");
}

const QList<QByteArray>& outOfWindowLists()
{
    static const QList<QByteArray> states{QByteArrayLiteral("_NET_WM_STATE_SKIP_TASKBAR"),
                                          QByteArrayLiteral("_NET_WM_STATE_SKIP_PAGER")};
    return states;
}

bool isMapped(xcb_connection_t* connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

QList<quint32> propertyAtoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return QList<quint32>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

X11OwnWindows::X11OwnWindows() = default;

X11OwnWindows::~X11OwnWindows()
{
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11OwnWindows::watchEvents()
{
    if (!m_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
}

xcb_connection_t* X11OwnWindows::connection()
{
    return applicationX11Connection();
}

quint32 X11OwnWindows::atom(const QByteArray& name)
{
    if (const auto known = m_atoms.constFind(name); known != m_atoms.cend())
        return *known;
    const quint32 made = internX11Atom(connection(), name.constData());
    if (made != XCB_ATOM_NONE)
        m_atoms.insert(name, made);
    return made;
}

void X11OwnWindows::setShape(quint64 window, const QRegion& shape)
{
    if (xcb_connection_t* connection = X11OwnWindows::connection())
        setWindowShape(connection, uint32_t(window), shape);
}

void X11OwnWindows::keepOutOfWindowLists(quint64 window, Kind kind)
{
    xcb_connection_t* connection = X11OwnWindows::connection();
    if (!connection)
        return;
    // Qt names a tool window a utility; ours first, which a window manager
    // reads before the others.
    const xcb_atom_t types[] = {atom(windowTypeName(kind)), atom(QByteArrayLiteral("_NET_WM_WINDOW_TYPE_UTILITY"))};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom(QByteArrayLiteral("_NET_WM_WINDOW_TYPE")),
                        XCB_ATOM_ATOM, 32, 2, types);
    changeStates(quint32(window), outOfWindowLists(), {});
}

void X11OwnWindows::keepOnEveryDesktop(quint64 window)
{
    changeStates(quint32(window), {QByteArrayLiteral("_NET_WM_STATE_STICKY")}, {});
    setEveryDesktop(quint32(window));
}

void X11OwnWindows::keepOnEveryDesktop(quint64 window, Layer layer)
{
    QList<QByteArray> added{layerName(layer), QByteArrayLiteral("_NET_WM_STATE_STICKY")};
    added += outOfWindowLists();
    changeStates(quint32(window), added, {layerName(layer == Layer::below ? Layer::above : Layer::below)});
    setEveryDesktop(quint32(window));
}

void X11OwnWindows::setEveryDesktop(quint32 window)
{
    xcb_connection_t* connection = X11OwnWindows::connection();
    if (!connection)
        return;
    // Beside the sticky state: the number alone leaves the window unmapped
    // under Xfce's window manager, which takes it for a workspace that does
    // not exist, and some window managers read only the number.
    const uint32_t everyDesktop = 0xFFFFFFFFu;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(QByteArrayLiteral("_NET_WM_DESKTOP")),
                        XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    xcb_flush(connection);
}

void X11OwnWindows::changeStates(quint32 window, const QList<QByteArray>& added, const QList<QByteArray>& removed)
{
    xcb_connection_t* connection = X11OwnWindows::connection();
    if (!connection)
        return;
    watchEvents();
    QList<QByteArray>& kept = m_keptStates[window];
    for (const QByteArray& state : removed)
        kept.removeAll(state);
    for (const QByteArray& state : added) {
        if (!kept.contains(state))
            kept.append(state);
    }
    QList<quint32> adding;
    QList<quint32> removing;
    for (const QByteArray& state : added)
        adding.append(atom(state));
    for (const QByteArray& state : removed)
        removing.append(atom(state));
    if (isMapped(connection, window)) {
        askWindowManager(window, true, adding);
        askWindowManager(window, false, removing);
        return;
    }
    // Before the map the window manager reads the property: what Qt wrote
    // there stays.
    const xcb_atom_t stateAtom = atom(QByteArrayLiteral("_NET_WM_STATE"));
    QList<quint32> states = propertyAtoms(connection, window, stateAtom);
    for (const quint32 state : removing)
        states.removeAll(state);
    for (const quint32 state : adding) {
        if (!states.contains(state))
            states.append(state);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, stateAtom, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.constData());
    xcb_flush(connection);
}

void X11OwnWindows::askWindowManager(quint32 window, bool add, const QList<quint32>& states)
{
    xcb_connection_t* connection = X11OwnWindows::connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // _NET_WM_STATE's request, as a pager sends it: two states a message.
    for (qsizetype first = 0; first < states.size(); first += 2) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom(QByteArrayLiteral("_NET_WM_STATE"));
        message.data.data32[0] = add ? 1 : 0;
        message.data.data32[1] = states[first];
        message.data.data32[2] = first + 1 < states.size() ? states[first + 1] : 0;
        message.data.data32[3] = 1;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(connection);
}

bool X11OwnWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
        // A window manager that dropped the states when the window was
        // withdrawn, or read them before they were written again, has
        // mapped it without them: asked for again, which costs nothing
        // where they are there.
        const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
        if (const auto kept = m_keptStates.constFind(map->window); kept != m_keptStates.cend() && !map->override_redirect) {
            QList<quint32> states;
            for (const QByteArray& state : *kept)
                states.append(atom(state));
            askWindowManager(map->window, true, states);
        }
        break;
    }
    case XCB_FOCUS_IN: {
        // A focus-in only because the pointer is over the window is not the focus.
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (const auto followed = m_focusReached.find(focus->event);
            followed != m_focusReached.end() && focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            *followed = true;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        m_keptStates.remove(destroyed->window);
        m_focusReached.remove(destroyed->window);
        break;
    }
    default:
        break;
    }
    return false;
}

void X11OwnWindows::followFocus(quint64 window)
{
    if (!connection())
        return;
    watchEvents();
    m_focusReached.insert(quint32(window), false);
}

bool X11OwnWindows::hasLostFocus(quint64 window) const
{
    if (!connection())
        return true;
    return m_focusReached.value(quint32(window)) && !hasInputFocus(window);
}

bool X11OwnWindows::hasInputFocus(quint64 window) const
{
    xcb_connection_t* connection = X11OwnWindows::connection();
    return !connection || Platform::hasInputFocus(connection, uint32_t(window));
}

bool X11OwnWindows::grabPointer(quint64 window)
{
    return grabPointerFor(connection(), uint32_t(window));
}

void X11OwnWindows::letPointerGo()
{
    Platform::letPointerGo(connection());
}

void X11OwnWindows::keepProportions(quint64 window, QSize minimum, QSizeF aspect)
{
    xcb_connection_t* connection = X11OwnWindows::connection();
    if (!connection)
        return;
    // WM_NORMAL_HINTS: flags, 4 obsolete fields, min, max, increments, min and
    // max aspect, base size, gravity. PMinSize (16) | PAspect (128).
    std::array<uint32_t, 18> hints{};
    hints[0] = 16 | 128;
    hints[5] = uint32_t(minimum.width());
    hints[6] = uint32_t(minimum.height());
    const auto whole = [](qreal side) { return uint32_t(std::lround(side * 100)); };
    hints[11] = whole(aspect.width());
    hints[12] = whole(aspect.height());
    hints[13] = whole(aspect.width());
    hints[14] = whole(aspect.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

} // namespace Platform::Linux
