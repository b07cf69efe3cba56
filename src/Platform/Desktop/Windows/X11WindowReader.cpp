#include "Platform/Desktop/Windows/X11WindowReader.h"

#include "Platform/Desktop/Windows/X11ClientPids.h"
#include "Platform/Desktop/X11Compositing.h"
#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/Windows/X11WindowProperties.h"

#include <QSet>

#include <xcb/composite.h>
#include <xcb/render.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <limits>

namespace Platform::Linux {

namespace {

// Longer lists than these are not a desktop's.
constexpr uint32_t windowListLimit = 4096;
constexpr uint32_t atomListLimit = 64;
constexpr uint32_t titleLimit = 1024;
constexpr uint32_t everyDesktop = 0xFFFFFFFF;
// How far up from a client its frame may sit: the window manager's
// reparenting, seldom more than twice.
constexpr int frameDepthLimit = 4;

xcb_get_property_cookie_t askProperty(xcb_connection_t* connection, uint32_t window, uint32_t property,
                                      uint32_t type, uint32_t length)
{
    return xcb_get_property(connection, 0, window, property, type, 0, length);
}

QByteArrayView windowPropertyValue(const xcb_get_property_reply_t* reply)
{
    return QByteArrayView(static_cast<const char*>(xcb_get_property_value(reply)),
                          std::max(0, xcb_get_property_value_length(reply)));
}

QList<uint32_t> windowPropertyWords(const X11DisplayConnection& display, xcb_get_property_cookie_t cookie)
{
    const XcbReply<xcb_get_property_reply_t> reply = display.reply<xcb_get_property_reply_t>(cookie.sequence);
    return reply ? X11WindowProperties::words(reply->format, windowPropertyValue(reply.get())) : QList<uint32_t>();
}

QString windowPropertyText(const X11DisplayConnection& display, xcb_get_property_cookie_t cookie)
{
    const XcbReply<xcb_get_property_reply_t> reply = display.reply<xcb_get_property_reply_t>(cookie.sequence);
    return reply ? X11WindowProperties::text(reply->format, windowPropertyValue(reply.get())) : QString();
}

} // namespace

struct X11WindowReader::Facts {
    uint32_t window = 0;
    std::optional<qint32> pid;
    std::optional<uint32_t> desktop;
    QList<uint32_t> types;
    QList<uint32_t> states;
    QString title;
    QRect frame;
    bool viewable = false;
};

X11WindowReader::X11WindowReader(QByteArray displayName)
    : m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
{
}

X11WindowReader::~X11WindowReader() = default;

QList<uint32_t> X11WindowReader::clientsTopFirst()
{
    if (!m_display->ensureConnected())
        return {};
    xcb_connection_t* connection = m_display->connection();
    uint32_t list = m_display->atom("_NET_CLIENT_LIST_STACKING");
    QList<uint32_t> clients;
    if (list != XCB_ATOM_NONE)
        clients = windowPropertyWords(
            *m_display, askProperty(connection, m_display->root(), list, XCB_ATOM_WINDOW, windowListLimit));
    std::reverse(clients.begin(), clients.end());
    return clients;
}

QList<X11WindowReader::Facts> X11WindowReader::factsOf(const QList<uint32_t>& windows)
{
    xcb_connection_t* connection = m_display->connection();
    const uint32_t pidAtom = m_display->atom("_NET_WM_PID");
    const uint32_t desktopAtom = m_display->atom("_NET_WM_DESKTOP");
    const uint32_t typeAtom = m_display->atom("_NET_WM_WINDOW_TYPE");
    const uint32_t stateAtom = m_display->atom("_NET_WM_STATE");
    const uint32_t nameAtom = m_display->atom("_NET_WM_NAME");
    const uint32_t utf8Atom = m_display->atom("UTF8_STRING");
    const uint32_t extentsAtom = m_display->atom("_NET_FRAME_EXTENTS");
    struct Cookies {
        xcb_get_property_cookie_t pid, desktop, type, state, name, legacyName, extents;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_window_attributes_cookie_t attributes;
    };
    // Every question of the listing goes out before the first answer is
    // awaited: one round trip, however many windows.
    QList<Cookies> cookies;
    cookies.reserve(windows.size());
    for (uint32_t window : windows) {
        cookies.append({askProperty(connection, window, pidAtom, XCB_ATOM_CARDINAL, 1),
                        askProperty(connection, window, desktopAtom, XCB_ATOM_CARDINAL, 1),
                        askProperty(connection, window, typeAtom, XCB_ATOM_ATOM, atomListLimit),
                        askProperty(connection, window, stateAtom, XCB_ATOM_ATOM, atomListLimit),
                        askProperty(connection, window, nameAtom, utf8Atom, titleLimit),
                        askProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, titleLimit),
                        askProperty(connection, window, extentsAtom, XCB_ATOM_CARDINAL, 4),
                        xcb_get_geometry(connection, window),
                        xcb_translate_coordinates(connection, window, m_display->root(), 0, 0),
                        xcb_get_window_attributes(connection, window)});
    }
    QList<Facts> facts;
    facts.reserve(windows.size());
    QList<uint32_t> unnamed;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const Cookies& asked = cookies.at(i);
        Facts window;
        window.window = windows.at(i);
        const QList<uint32_t> pid = windowPropertyWords(*m_display, asked.pid);
        if (!pid.isEmpty() && pid.first() != 0 && pid.first() <= uint32_t(std::numeric_limits<qint32>::max()))
            window.pid = qint32(pid.first());
        const QList<uint32_t> desktop = windowPropertyWords(*m_display, asked.desktop);
        if (!desktop.isEmpty())
            window.desktop = desktop.first();
        window.types = windowPropertyWords(*m_display, asked.type);
        window.states = windowPropertyWords(*m_display, asked.state);
        window.title = windowPropertyText(*m_display, asked.name);
        const QString legacy = windowPropertyText(*m_display, asked.legacyName);
        if (window.title.isEmpty())
            window.title = legacy;
        const QList<uint32_t> extents = windowPropertyWords(*m_display, asked.extents);
        const auto geometry = m_display->reply<xcb_get_geometry_reply_t>(asked.geometry.sequence);
        const auto origin = m_display->reply<xcb_translate_coordinates_reply_t>(asked.origin.sequence);
        if (geometry && origin)
            window.frame = X11WindowProperties::frame(QPoint(origin->dst_x, origin->dst_y),
                                                      QSize(geometry->width, geometry->height), extents);
        const auto attributes = m_display->reply<xcb_get_window_attributes_reply_t>(asked.attributes.sequence);
        window.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        // A server that did not answer is not asked again.
        if (!window.pid && attributes)
            unnamed.append(window.window);
        facts.append(window);
    }
    const QHash<uint32_t, qint32> found = m_pids.of(*m_display, unnamed);
    for (Facts& window : facts)
        if (!window.pid && found.contains(window.window))
            window.pid = found.value(window.window);
    return facts;
}

std::optional<QRect> X11WindowReader::frameOf(uint32_t window)
{
    if (!m_display->ensureConnected())
        return std::nullopt;
    const QList<Facts> facts = factsOf({window});
    if (facts.isEmpty() || facts.first().frame.isEmpty())
        return std::nullopt;
    return facts.first().frame;
}

QHash<qint32, QList<DesktopWindow>> X11WindowReader::windows(const QList<qint32>& pids)
{
    QHash<qint32, QList<DesktopWindow>> byProcess;
    if (pids.isEmpty())
        return byProcess;
    const QList<uint32_t> clients = clientsTopFirst();
    if (clients.isEmpty())
        return byProcess;
    xcb_connection_t* connection = m_display->connection();
    const uint32_t currentAtom = m_display->atom("_NET_CURRENT_DESKTOP");
    const QList<uint32_t> current = windowPropertyWords(
        *m_display, askProperty(connection, m_display->root(), currentAtom, XCB_ATOM_CARDINAL, 1));
    const uint32_t normal = m_display->atom("_NET_WM_WINDOW_TYPE_NORMAL");
    const uint32_t dialog = m_display->atom("_NET_WM_WINDOW_TYPE_DIALOG");
    const uint32_t hidden = m_display->atom("_NET_WM_STATE_HIDDEN");
    const QSet<qint32> wanted(pids.cbegin(), pids.cend());
    QHash<qint32, int> nextIndex;
    for (const Facts& window : factsOf(clients)) {
        if (!window.pid || !wanted.contains(*window.pid))
            continue;
        const int index = nextIndex[*window.pid]++;
        // The first type is the one the client means; untyped windows stay.
        if (!window.types.isEmpty() && window.types.first() != normal && window.types.first() != dialog)
            continue;
        if (window.desktop && !current.isEmpty() && *window.desktop != everyDesktop
            && *window.desktop != current.first())
            continue;
        byProcess[*window.pid].append({window.window, *window.pid, index, window.title,
                                       hidden != XCB_ATOM_NONE && window.states.contains(hidden), window.frame});
    }
    return byProcess;
}

QList<StackedWindow> X11WindowReader::stackedWindows()
{
    const QList<uint32_t> clients = clientsTopFirst();
    if (clients.isEmpty())
        return {};
    xcb_connection_t* connection = m_display->connection();
    const QList<uint32_t> current = windowPropertyWords(
        *m_display, askProperty(connection, m_display->root(), m_display->atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1));
    const uint32_t hidden = m_display->atom("_NET_WM_STATE_HIDDEN");
    const uint32_t above = m_display->atom("_NET_WM_STATE_ABOVE");
    const std::pair<const char*, StackedWindow::Kind> kinds[] = {
        {"_NET_WM_WINDOW_TYPE_NORMAL", StackedWindow::Kind::normal},
        {"_NET_WM_WINDOW_TYPE_DIALOG", StackedWindow::Kind::dialog},
        {"_NET_WM_WINDOW_TYPE_UTILITY", StackedWindow::Kind::utility},
        {"_NET_WM_WINDOW_TYPE_DOCK", StackedWindow::Kind::dock},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", StackedWindow::Kind::desktop},
        {"_NET_WM_WINDOW_TYPE_NOTIFICATION", StackedWindow::Kind::notification},
    };
    QHash<uint32_t, StackedWindow::Kind> kindOf;
    for (const auto& [name, kind] : kinds)
        if (const uint32_t atom = m_display->atom(name); atom != XCB_ATOM_NONE)
            kindOf.insert(atom, kind);
    QList<StackedWindow> stacked;
    for (const Facts& window : factsOf(clients)) {
        if (!window.pid || window.frame.isEmpty() || !window.viewable)
            continue;
        if (hidden != XCB_ATOM_NONE && window.states.contains(hidden))
            continue;
        if (window.desktop && !current.isEmpty() && *window.desktop != everyDesktop && *window.desktop != current.first())
            continue;
        StackedWindow entry{*window.pid, window.frame, StackedWindow::Kind::untyped,
                            above != XCB_ATOM_NONE && window.states.contains(above)};
        // The first type is the one the client means.
        if (!window.types.isEmpty())
            entry.kind = kindOf.value(window.types.first(), StackedWindow::Kind::other);
        stacked.append(entry);
    }
    return stacked;
}

std::optional<uint32_t> X11WindowReader::topWindowOf(qint32 pid)
{
    for (const Facts& window : factsOf(clientsTopFirst()))
        if (window.pid == pid)
            return window.window;
    return std::nullopt;
}

std::optional<qint32> X11WindowReader::processOf(uint32_t window)
{
    if (!m_display->ensureConnected() || window == XCB_WINDOW_NONE)
        return std::nullopt;
    return factsOf({window}).first().pid;
}

QList<TaskBarButton> X11WindowReader::taskBarButtons()
{
    const QList<uint32_t> clients = clientsTopFirst();
    if (clients.isEmpty())
        return {};
    xcb_connection_t* connection = m_display->connection();
    const uint32_t pidAtom = m_display->atom("_NET_WM_PID");
    const uint32_t placeAtom = m_display->atom("_NET_WM_ICON_GEOMETRY");
    const uint32_t stateAtom = m_display->atom("_NET_WM_STATE");
    const uint32_t hidden = m_display->atom("_NET_WM_STATE_HIDDEN");
    if (placeAtom == XCB_ATOM_NONE)
        return {};
    struct Cookies {
        xcb_get_property_cookie_t pid, place, state;
    };
    QList<Cookies> cookies;
    for (uint32_t window : clients)
        cookies.append({askProperty(connection, window, pidAtom, XCB_ATOM_CARDINAL, 1),
                        askProperty(connection, window, placeAtom, XCB_ATOM_CARDINAL, 4),
                        askProperty(connection, window, stateAtom, XCB_ATOM_ATOM, atomListLimit)});
    QList<TaskBarButton> buttons;
    QList<uint32_t> unnamed;
    for (qsizetype i = 0; i < clients.size(); ++i) {
        const QList<uint32_t> pid = windowPropertyWords(*m_display, cookies.at(i).pid);
        const QList<uint32_t> place = windowPropertyWords(*m_display, cookies.at(i).place);
        const QList<uint32_t> state = windowPropertyWords(*m_display, cookies.at(i).state);
        const std::optional<QRect> button = X11WindowProperties::iconPlace(place);
        if (!button)
            continue;
        const bool named = !pid.isEmpty() && pid.first() != 0 && pid.first() <= uint32_t(std::numeric_limits<qint32>::max());
        if (!named)
            unnamed.append(clients.at(i));
        buttons.append({clients.at(i), named ? qint32(pid.first()) : 0, *button,
                        hidden != XCB_ATOM_NONE && state.contains(hidden)});
    }
    const QHash<uint32_t, qint32> found = m_pids.of(*m_display, unnamed);
    for (TaskBarButton& button : buttons)
        if (button.pid == 0)
            button.pid = found.value(button.window);
    buttons.removeIf([](const TaskBarButton& button) { return button.pid == 0; });
    return buttons;
}

// The windows' ancestors just below the root: the frames the window manager
// drew around them, which the compositing manager keeps pictures of.
QList<uint32_t> X11WindowReader::topLevelsOf(const QList<uint32_t>& windows)
{
    xcb_connection_t* connection = m_display->connection();
    QList<uint32_t> tops = windows;
    QList<bool> done(windows.size(), false);
    for (int level = 0; level < frameDepthLimit; ++level) {
        QList<xcb_query_tree_cookie_t> cookies;
        for (uint32_t window : tops)
            cookies.append(xcb_query_tree(connection, window));
        bool any = false;
        for (qsizetype i = 0; i < tops.size(); ++i) {
            const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, cookies.at(i), nullptr));
            if (done.at(i) || !tree)
                continue;
            if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                done[i] = true;
            else {
                tops[i] = tree->parent;
                any = true;
            }
        }
        if (!any)
            break;
    }
    return tops;
}

QList<DesktopWindow> X11WindowReader::pictureCandidates()
{
    if (!m_display->ensureConnected() || !compositingManagerRuns(m_display->connection()))
        return {};
    QList<Facts> clients;
    for (const Facts& window : factsOf(clientsTopFirst()))
        if (window.pid && window.viewable)
            clients.append(window);
    QList<uint32_t> ids;
    for (const Facts& window : clients)
        ids.append(window.window);
    const QList<uint32_t> frames = topLevelsOf(ids);
    QList<DesktopWindow> candidates;
    for (qsizetype i = 0; i < clients.size(); ++i)
        candidates.append({frames.at(i), *clients.at(i).pid, 0, clients.at(i).title, false, clients.at(i).frame});
    return candidates;
}

std::optional<uint32_t> X11WindowReader::pictureFormatOf(uint32_t visual)
{
    if (!m_pictureFormatsRead) {
        m_pictureFormatsRead = true;
        xcb_connection_t* connection = m_display->connection();
        const XcbReply<xcb_render_query_pict_formats_reply_t> formats(
            xcb_render_query_pict_formats_reply(connection, xcb_render_query_pict_formats(connection), nullptr));
        if (formats) {
            for (auto screens = xcb_render_query_pict_formats_screens_iterator(formats.get()); screens.rem;
                 xcb_render_pictscreen_next(&screens))
                for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem;
                     xcb_render_pictdepth_next(&depths))
                    for (auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data); visuals.rem;
                         xcb_render_pictvisual_next(&visuals))
                        m_pictureFormats.insert(visuals.data->visual, visuals.data->format);
        }
    }
    const auto found = m_pictureFormats.constFind(visual);
    return found != m_pictureFormats.cend() ? std::optional<uint32_t>(*found) : std::nullopt;
}

QImage X11WindowReader::imageOf(uint32_t drawable, const QSize& size, uint8_t depth)
{
    if (depth != 24 && depth != 32)
        return {};
    xcb_connection_t* connection = m_display->connection();
    const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0, uint16_t(size.width()),
                      uint16_t(size.height()), ~0u),
        nullptr));
    const qsizetype stride = qsizetype(size.width()) * 4;
    if (!reply || xcb_get_image_data_length(reply.get()) < stride * size.height())
        return {};
    const QImage view(xcb_get_image_data(reply.get()), size.width(), size.height(), stride,
                      depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return view.copy();
}

QImage X11WindowReader::scaled(uint32_t pixmap, const QSize& from, const QSize& to, uint32_t visual, uint8_t depth)
{
    const std::optional<uint32_t> format = pictureFormatOf(visual);
    if (!format)
        return {};
    xcb_connection_t* connection = m_display->connection();
    const uint32_t source = xcb_generate_id(connection);
    const uint32_t target = xcb_generate_id(connection);
    const uint32_t targetPixmap = xcb_generate_id(connection);
    xcb_render_create_picture(connection, source, pixmap, *format, 0, nullptr);
    const auto fixed = [](double value) { return xcb_render_fixed_t(value * 65536); };
    const xcb_render_transform_t transform{fixed(double(from.width()) / to.width()), 0, 0,
                                           0, fixed(double(from.height()) / to.height()), 0,
                                           0, 0, fixed(1)};
    xcb_render_set_picture_transform(connection, source, transform);
    static const char bilinear[] = "bilinear";
    xcb_render_set_picture_filter(connection, source, sizeof(bilinear) - 1, bilinear, 0, nullptr);
    xcb_create_pixmap(connection, depth, targetPixmap, m_display->root(), uint16_t(to.width()), uint16_t(to.height()));
    xcb_render_create_picture(connection, target, targetPixmap, *format, 0, nullptr);
    xcb_render_composite(connection, XCB_RENDER_PICT_OP_SRC, source, XCB_NONE, target, 0, 0, 0, 0, 0, 0,
                         uint16_t(to.width()), uint16_t(to.height()));
    QImage image = imageOf(targetPixmap, to, depth);
    xcb_render_free_picture(connection, source);
    xcb_render_free_picture(connection, target);
    xcb_free_pixmap(connection, targetPixmap);
    return image;
}

QImage X11WindowReader::picture(uint32_t frame, std::optional<QSize> size)
{
    if (!m_display->ensureConnected())
        return {};
    xcb_connection_t* connection = m_display->connection();
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, frame);
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(connection, frame);
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    if (!geometry || !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    // The named pixmap holds the window with its border.
    const QSize full(geometry->width + 2 * geometry->border_width, geometry->height + 2 * geometry->border_width);
    if (!m_compositeAsked) {
        // The extension wants its version asked before its first request.
        m_compositeAsked = true;
        XcbReply<xcb_composite_query_version_reply_t>(xcb_composite_query_version_reply(
            connection, xcb_composite_query_version(connection, 0, 4), nullptr));
    }
    const uint32_t pixmap = xcb_generate_id(connection);
    const XcbReply<xcb_generic_error_t> refused(
        xcb_request_check(connection, xcb_composite_name_window_pixmap_checked(connection, frame, pixmap)));
    if (refused)
        return {};
    QImage image = !size || *size == full || size->isEmpty()
        ? imageOf(pixmap, full, geometry->depth)
        : scaled(pixmap, full, *size, attributes->visual, geometry->depth);
    xcb_free_pixmap(connection, pixmap);
    xcb_flush(connection);
    return image;
}

} // namespace Platform::Linux
