#include "Platform/Clipboard/XSelectionReader.h"

#include "Platform/Desktop/X11PropertyValue.h"
#include "Platform/Desktop/Windows/X11WindowClass.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <poll.h>

#include <cstdlib>
#include <functional>

namespace Platform::Linux {

namespace {

using XPropertyReply = std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)>;

XPropertyReply xPropertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, bool remove, uint32_t longs)
{
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection, remove, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
    return XPropertyReply(xcb_get_property_reply(connection, cookie, nullptr), std::free);
}

QByteArray xPropertyValue(xcb_get_property_reply_t& reply)
{
    const int length = xcb_get_property_value_length(&reply);
    return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)), length);
}

// Longs to ask for so that a value of `bytes` comes whole.
uint32_t xLongsFor(qint64 bytes)
{
    return uint32_t((bytes + 3) / 4);
}

using XEvent = std::unique_ptr<xcb_generic_event_t, void (*)(void*)>;

// Waits for an event `wanted` accepts; nothing once no time is left.
XEvent xWaitFor(xcb_connection_t* connection, const std::function<qint64()>& millisecondsLeft,
                const std::function<bool(const xcb_generic_event_t&)>& wanted)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            XEvent owned(event, std::free);
            if (wanted(*event))
                return owned;
        }
        const qint64 left = millisecondsLeft();
        if (xcb_connection_has_error(connection) || left <= 0)
            return {nullptr, std::free};
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        // In slices, so that a stop is seen while the owner stays silent.
        ::poll(&readable, 1, int(std::min<qint64>(left, 50)));
    }
}

} // namespace

std::unique_ptr<XSelectionReader> XSelectionReader::open(const QByteArray& display, const QByteArray& selection,
                                                         int deadlineMs,
                                                         std::shared_ptr<const std::atomic<bool>> stopped)
{
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<XSelectionReader> reader(new XSelectionReader(connection, deadlineMs, std::move(stopped)));
    if (!reader->prepare(selection))
        return nullptr;
    return reader;
}

XSelectionReader::XSelectionReader(xcb_connection_t* connection, int deadlineMs,
                                   std::shared_ptr<const std::atomic<bool>> stopped)
    : m_connection(connection)
    , m_deadlineMs(deadlineMs)
    , m_stopped(std::move(stopped))
{
    m_clock.start();
}

XSelectionReader::~XSelectionReader()
{
    xcb_disconnect(m_connection);
}

uint32_t XSelectionReader::atom(const QByteArray& name) const
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> reply(
        xcb_intern_atom_reply(m_connection, cookie, nullptr), std::free);
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

bool XSelectionReader::prepare(const QByteArray& selection)
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem)
        return false;
    m_window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    m_selection = atom(selection);
    m_property = atom(QByteArrayLiteral("TESSARY_SELECTION"));
    m_incremental = atom(QByteArrayLiteral("INCR"));
    return m_selection && m_property && m_incremental;
}

uint32_t XSelectionReader::convert(uint32_t target)
{
    xcb_convert_selection(m_connection, m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    const XEvent event = xWaitFor(m_connection, [this] { return millisecondsLeft(); }, [this](const xcb_generic_event_t& event) {
        return (event.response_type & 0x7f) == XCB_SELECTION_NOTIFY
            && reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == m_window;
    });
    return event ? reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property : uint32_t(XCB_ATOM_NONE);
}

std::optional<XSelectionReader::Owner> XSelectionReader::owner()
{
    std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> reply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr),
        std::free);
    if (!reply || reply->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    const uint32_t pidAtom = atom(QByteArrayLiteral("_NET_WM_PID"));
    const uint32_t leaderAtom = atom(QByteArrayLiteral("WM_CLIENT_LEADER"));
    const auto described = [&](uint32_t window) {
        Owner owner{window, {}, {}, std::nullopt};
        const X11WindowClass names = X11WindowClass::of(m_connection, window);
        owner.instance = names.instance;
        owner.windowClass = names.windowClass;
        owner.pid = X11PropertyValue::fetched(
                        m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1))
                        .processId();
        return owner;
    };
    const Owner own = described(reply->owner);
    if (!own.windowClass.isEmpty() || own.pid)
        return own;
    // An owner window of its own, unnamed: its program's main window may say.
    const std::optional<uint32_t> leader = X11PropertyValue::fetched(
        m_connection, xcb_get_property(m_connection, 0, reply->owner, leaderAtom, XCB_ATOM_WINDOW, 0, 1)).firstCardinal();
    if (!leader || *leader == reply->owner)
        return own;
    Owner led = described(*leader);
    led.window = reply->owner;
    return led;
}

QList<QByteArray> XSelectionReader::targets()
{
    QList<QByteArray> names;
    std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr),
        std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return names;
    const Transfer offered = fetch(QByteArrayLiteral("TARGETS"), 64 * 1024);
    if (offered.outcome != Transfer::Outcome::received)
        return names;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(offered.bytes.constData());
    const qsizetype count = offered.bytes.size() / qsizetype(sizeof(xcb_atom_t));
    QList<xcb_get_atom_name_cookie_t> cookies;
    for (qsizetype i = 0; i < count; ++i)
        cookies.append(xcb_get_atom_name(m_connection, atoms[i]));
    for (const xcb_get_atom_name_cookie_t& cookie : cookies) {
        std::unique_ptr<xcb_get_atom_name_reply_t, void (*)(void*)> name(
            xcb_get_atom_name_reply(m_connection, cookie, nullptr), std::free);
        if (name)
            names.append(QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get())));
    }
    return names;
}

XSelectionReader::Transfer XSelectionReader::fetch(const QByteArray& target, qint64 limit)
{
    if (m_refusedTransfer)
        return {};
    const uint32_t targetAtom = atom(target);
    if (!targetAtom || convert(targetAtom) == XCB_ATOM_NONE)
        return {};
    // The header alone: its type, and in bytes_after the size of the value.
    const XPropertyReply header = xPropertyOf(m_connection, m_window, m_property, false, 0);
    if (!header)
        return {};
    if (header->type == m_incremental) {
        const XPropertyReply announced = xPropertyOf(m_connection, m_window, m_property, false, 1);
        const QByteArray value = announced ? xPropertyValue(*announced) : QByteArray();
        const qint64 lowerBound = value.size() == 4 ? *reinterpret_cast<const uint32_t*>(value.constData()) : 0;
        return incremental(lowerBound, limit);
    }
    if (qint64(header->bytes_after) > limit) {
        xcb_delete_property(m_connection, m_window, m_property);
        xcb_flush(m_connection);
        return {Transfer::Outcome::tooLarge, {}};
    }
    const XPropertyReply whole = xPropertyOf(m_connection, m_window, m_property, true, xLongsFor(header->bytes_after));
    if (!whole)
        return {};
    return {Transfer::Outcome::received, xPropertyValue(*whole)};
}

// The owner sends the value in pieces, each after we delete the last; the
// first deletion starts it. Refused before it starts when the owner already
// says it is too large; otherwise given up once the pieces pass the limit.
XSelectionReader::Transfer XSelectionReader::incremental(qint64 announced, qint64 limit)
{
    if (announced > limit) {
        m_refusedTransfer = true;
        return {Transfer::Outcome::tooLarge, {}};
    }
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_flush(m_connection);
    QByteArray bytes;
    for (;;) {
        const XEvent event = xWaitFor(m_connection, [this] { return millisecondsLeft(); }, [this](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return change.window == m_window && change.atom == m_property && change.state == XCB_PROPERTY_NEW_VALUE;
        });
        if (!event) {
            m_refusedTransfer = true;
            return {};
        }
        const XPropertyReply header = xPropertyOf(m_connection, m_window, m_property, false, 0);
        if (!header)
            return {};
        if (bytes.size() + qint64(header->bytes_after) > limit) {
            m_refusedTransfer = true;
            return {Transfer::Outcome::tooLarge, {}};
        }
        // Deleting the piece asks for the next; an empty piece is the end.
        const XPropertyReply piece = xPropertyOf(m_connection, m_window, m_property, true, xLongsFor(header->bytes_after));
        xcb_flush(m_connection);
        if (!piece)
            return {};
        if (xcb_get_property_value_length(piece.get()) == 0)
            return {Transfer::Outcome::received, bytes};
        bytes += xPropertyValue(*piece);
    }
}

} // namespace Platform::Linux
