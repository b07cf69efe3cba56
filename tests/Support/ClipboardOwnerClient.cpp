#include "Support/ClipboardOwnerClient.h"

#include "Support/XcbAtom.h"
#include "Support/XcbSelectionAnswer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using OwnerReply = std::unique_ptr<void, decltype(&std::free)>;

} // namespace

ClipboardOwnerClient::ClipboardOwnerClient(const QByteArray& display, const char* selection)
    : m_connection(xcb_connect(display.constData(), nullptr))
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_clipboard = internedAtom(m_connection, selection);
    m_targets = internedAtom(m_connection, "TARGETS");
    m_incremental = internedAtom(m_connection, "INCR");
}

ClipboardOwnerClient::~ClipboardOwnerClient()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    xcb_disconnect(m_connection);
}

void ClipboardOwnerClient::copy(const QByteArray& text, bool markedPrivate)
{
    QList<std::pair<QByteArray, QByteArray>> offered{
        {"UTF8_STRING", text}, {"text/plain", text}, {"text/plain;charset=utf-8", text}};
    if (markedPrivate)
        offered.append({QByteArrayLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret")});
    copyAs(offered);
}

void ClipboardOwnerClient::copyAs(const QList<std::pair<QByteArray, QByteArray>>& offered)
{
    m_offered.clear();
    for (const auto& [type, bytes] : offered)
        m_offered.append({internedAtom(m_connection, type.constData()), bytes});
    own();
}

void ClipboardOwnerClient::handInPieces(qsizetype pieceBytes, std::optional<qint64> announced)
{
    m_pieceBytes = pieceBytes;
    m_announced = announced;
}

void ClipboardOwnerClient::own()
{
    m_owns = true;
    xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void ClipboardOwnerClient::nameWindow(const QByteArray& instance, const QByteArray& windowClass)
{
    const QByteArray names = instance + '\0' + windowClass + '\0';
    put(m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, names.size(), names.constData());
    const uint32_t pid = uint32_t(::getpid());
    put(m_window, internedAtom(m_connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_flush(m_connection);
}

void ClipboardOwnerClient::serveUntilClosed()
{
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection))
        handle(event);
}

void ClipboardOwnerClient::serve()
{
    if (m_silent)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        handle(event);
}

void ClipboardOwnerClient::serveInBackground()
{
    m_thread = std::thread([this] {
        while (!m_stop) {
            // Silent, requests stay unread; only the stop is looked for.
            pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&readable, m_silent ? 0 : 1, 20);
            serve();
        }
    });
}

void ClipboardOwnerClient::handle(xcb_generic_event_t* event)
{
    const OwnerReply owned(event, &std::free);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_CLEAR) {
        m_owns = false;
    } else if (type == XCB_SELECTION_REQUEST) {
        answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        for (qsizetype i = 0; i < m_pieces.size(); ++i) {
            if (change->window == m_pieces[i].requestor && change->atom == m_pieces[i].property
                && change->state == XCB_PROPERTY_DELETE) {
                nextPiece(i);
                break;
            }
        }
    }
}

void ClipboardOwnerClient::put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
                               qsizetype count, const void* data)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format, uint32_t(count), data);
}

void ClipboardOwnerClient::answer(const xcb_selection_request_event_t& request)
{
    const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    const auto offer = std::find_if(m_offered.cbegin(), m_offered.cend(),
                                    [&](const Offer& each) { return each.type == request.target; });
    if (request.target == m_targets) {
        std::vector<xcb_atom_t> offered{m_targets};
        for (const Offer& each : m_offered)
            offered.push_back(each.type);
        put(request.requestor, property, XCB_ATOM_ATOM, 32, qsizetype(offered.size()), offered.data());
    } else if (offer == m_offered.cend()) {
        answerSelectionRequest(m_connection, request, XCB_ATOM_NONE);
        return;
    } else if (m_pieceBytes > 0 && offer->bytes.size() > m_pieceBytes) {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, request.requestor, XCB_CW_EVENT_MASK, &events);
        const uint32_t announced = uint32_t(m_announced.value_or(offer->bytes.size()));
        put(request.requestor, property, m_incremental, 32, 1, &announced);
        // One transfer per requestor, as owners keep them; a requestor that
        // gave one up and asks again starts afresh.
        m_pieces.removeIf([&](const Pieces& each) { return each.requestor == request.requestor; });
        m_pieces.append({request.requestor, property, offer->type, offer->bytes, 0});
    } else {
        put(request.requestor, property, offer->type, 8, offer->bytes.size(), offer->bytes.constData());
        m_sent += offer->bytes.size();
    }
    answerSelectionRequest(m_connection, request, property);
}

// The next piece once the requestor took the last; an empty one ends it.
void ClipboardOwnerClient::nextPiece(qsizetype index)
{
    Pieces& pieces = m_pieces[index];
    const qsizetype size = std::min(m_pieceBytes, pieces.bytes.size() - pieces.offset);
    put(pieces.requestor, pieces.property, pieces.type, 8, size, pieces.bytes.constData() + pieces.offset);
    pieces.offset += size;
    m_sent += size;
    if (size == 0)
        m_pieces.removeAt(index);
    xcb_flush(m_connection);
}
