#include "Platform/Input/Keyboard/XkbInputSources.h"

#include "Base/Log/Log.h"
#include "Platform/Input/Keyboard/XkbRegistryFunctions.h"
#include "Platform/Input/Keyboard/XkbRulesNames.h"

#include <QLocale>
#include <QSocketNotifier>

#include <xcb/xcb.h>
// The XKB protocol header names a member `explicit`.
#define explicit xkbExplicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace Platform::Linux {

namespace {

template <typename Reply> using XkbSourcesReply = std::unique_ptr<Reply, void (*)(void*)>;

constexpr uint16_t xkbSourcesGroupParts = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_GROUP_BASE
    | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
constexpr uint16_t xkbSourcesKeyboardParts = XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_DEVICE_ID;
constexpr char xkbSourcesPrefix[] = "xkb:";

// The part of every XKB event this reads: its kind, second byte.
struct XkbSourcesEventHead {
    uint8_t responseType;
    uint8_t xkbType;
};

// A registry code ("eng") as the language tag the labels compare ("en").
QString xkbSourcesLanguageTag(const char* code)
{
    const QString text = QString::fromLatin1(code);
    const QLocale::Language language
        = QLocale::codeToLanguage(text, QLocale::ISO639Part2 | QLocale::ISO639Part3 | QLocale::ISO639Part1);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return text;
    const QString shortest = QLocale::languageToCode(language, QLocale::ISO639Part1);
    return shortest.isEmpty() ? text : shortest;
}

} // namespace

XkbInputSources::XkbInputSources()
    : XkbInputSources(qgetenv("DISPLAY"))
{
}

XkbInputSources::XkbInputSources(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

XkbInputSources::~XkbInputSources()
{
    disconnect();
}

bool XkbInputSources::connect()
{
    if (m_connection)
        return true;
    if (m_displayName.isEmpty())
        return false;
    xcb_connection_t* connection = xcb_connect(m_displayName.constData(), nullptr);
    uint8_t firstEvent = 0;
    if (xcb_connection_has_error(connection)
        || !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                        XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr)) {
        xcb_disconnect(connection);
        return false;
    }
    static constexpr char rulesName[] = "_XKB_RULES_NAMES";
    XkbSourcesReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(rulesName) - 1, rulesName), nullptr),
        &std::free);
    m_connection = connection;
    m_firstEvent = firstEvent;
    m_rulesAtom = atom ? atom->atom : uint32_t(XCB_ATOM_NONE);
    return true;
}

void XkbInputSources::disconnect()
{
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

QByteArray XkbInputSources::rulesNames()
{
    if (m_rulesAtom == XCB_ATOM_NONE)
        return {};
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    XkbSourcesReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, root, m_rulesAtom, XCB_ATOM_STRING, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QStringList XkbInputSources::groupNames()
{
    XkbSourcesReply<xcb_xkb_get_names_reply_t> reply(
        xcb_xkb_get_names_reply(m_connection,
                                xcb_xkb_get_names(m_connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_GROUP_NAMES),
                                nullptr),
        &std::free);
    if (!reply)
        return {};
    xcb_xkb_get_names_value_list_t list{};
    xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(reply.get()), reply->nTypes, reply->indicators,
                                        reply->virtualMods, reply->groupNames, reply->nKeys, reply->nKeyAliases,
                                        reply->nRadioGroups, reply->which, &list);
    const int count = std::popcount(unsigned(reply->groupNames));
    QList<xcb_get_atom_name_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.append(xcb_get_atom_name(m_connection, list.groups[i]));
    QStringList names;
    for (const xcb_get_atom_name_cookie_t cookie : cookies) {
        XkbSourcesReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(m_connection, cookie, nullptr),
                                                         &std::free);
        names.append(name ? QString::fromUtf8(xcb_get_atom_name_name(name.get()),
                                              xcb_get_atom_name_name_length(name.get()))
                          : QString());
    }
    return names;
}

// Read once: the registry is an XML file of every layout there is.
const QHash<QString, XkbInputSources::Described>& XkbInputSources::registry()
{
    if (m_registry)
        return *m_registry;
    m_registry.emplace();
    const XkbRegistryFunctions* functions = XkbRegistryFunctions::loaded();
    if (!functions)
        return *m_registry;
    rxkb_context* context = functions->contextNew(RXKB_CONTEXT_NO_FLAGS);
    if (!context)
        return *m_registry;
    if (functions->parseDefaultRuleset(context)) {
        for (rxkb_layout* layout = functions->layoutFirst(context); layout; layout = functions->layoutNext(layout)) {
            const QString name = QString::fromUtf8(functions->layoutName(layout));
            const char* variant = functions->layoutVariant(layout);
            Described described;
            described.description = QString::fromUtf8(functions->layoutDescription(layout));
            for (rxkb_iso639_code* code = functions->iso639First(layout); code; code = functions->iso639Next(code))
                described.languages.append(xkbSourcesLanguageTag(functions->iso639Code(code)));
            const QString key = variant && *variant ? QStringLiteral("%1(%2)").arg(name, QString::fromUtf8(variant))
                                                    : name;
            m_registry->insert(key, described);
        }
    }
    functions->contextUnref(context);
    return *m_registry;
}

QList<KeyboardInputSource> XkbInputSources::enabled()
{
    if (!connect())
        return {};
    const QStringList layouts = XkbRulesNames::layouts(rulesNames());
    const QStringList names = groupNames();
    static const QHash<QString, Described> undescribed;
    const QHash<QString, Described>& described = layouts.isEmpty() ? undescribed : registry();
    QList<KeyboardInputSource> sources;
    for (qsizetype group = 0; group < layouts.size(); ++group) {
        const QString& layout = layouts.at(group);
        KeyboardInputSource source;
        source.id = QLatin1String(xkbSourcesPrefix) + layout;
        const auto found = described.constFind(layout);
        source.name = group < names.size() && !names.at(group).isEmpty() ? names.at(group)
            : found != described.cend() && !found->description.isEmpty() ? found->description
                                                                          : source.id;
        if (found != described.cend())
            source.languages = found->languages;
        // A variant without languages of its own is for its layout's.
        if (source.languages.isEmpty() && layout.contains(QLatin1Char('('))) {
            const auto base = described.constFind(layout.section(QLatin1Char('('), 0, 0));
            if (base != described.cend())
                source.languages = base->languages;
        }
        sources.append(source);
    }
    readEventsLater();
    return sources;
}

std::optional<KeyboardInputSource> XkbInputSources::current()
{
    if (!connect())
        return std::nullopt;
    XkbSourcesReply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(m_connection, xcb_xkb_get_state(m_connection, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    if (!state)
        return std::nullopt;
    const QList<KeyboardInputSource> sources = enabled();
    readEventsLater();
    if (state->group >= sources.size())
        return std::nullopt;
    return sources.at(state->group);
}

std::optional<int> XkbInputSources::select(const QString& id)
{
    const QList<KeyboardInputSource> sources = enabled();
    for (qsizetype group = 0; group < sources.size(); ++group) {
        if (sources.at(group).id != id)
            continue;
        const xcb_void_cookie_t cookie = xcb_xkb_latch_lock_state_checked(
            m_connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, uint8_t(group), 0, 0, 0);
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        const int status = error ? error->error_code : 0;
        std::free(error);
        readEventsLater();
        return status;
    }
    return std::nullopt;
}

bool XkbInputSources::watch(std::function<void()> selected, std::function<void()> listChanged)
{
    if (!connect())
        return false;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = xkbSourcesKeyboardParts;
    details.newKeyboardDetails = xkbSourcesKeyboardParts;
    details.affectState = xkbSourcesGroupParts;
    details.stateDetails = xkbSourcesGroupParts;
    details.affectNames = XCB_XKB_NAME_DETAIL_GROUP_NAMES;
    details.namesDetails = XCB_XKB_NAME_DETAIL_GROUP_NAMES;
    const uint16_t events
        = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY | XCB_XKB_EVENT_TYPE_NAMES_NOTIFY;
    const xcb_void_cookie_t cookie = xcb_xkb_select_events_aux_checked(
        m_connection, XCB_XKB_ID_USE_CORE_KBD, events, 0, 0, 0, 0, &details);
    if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
        std::free(error);
        return false;
    }
    // setxkbmap names the layouts on the root window after loading them.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    m_selected = std::move(selected);
    m_listChanged = std::move(listChanged);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
    readEvents();
    return true;
}

void XkbInputSources::readEventsLater()
{
    if (m_notifier)
        QMetaObject::invokeMethod(m_notifier.get(), [this] { readEvents(); }, Qt::QueuedConnection);
}

void XkbInputSources::stopWatching()
{
    m_selected = {};
    m_listChanged = {};
    // A connection of its own: closing it ends every selection at once.
    disconnect();
}

void XkbInputSources::readEvents()
{
    bool selected = false;
    bool listChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const auto* head = reinterpret_cast<const XkbSourcesEventHead*>(event);
        const uint8_t kind = head->responseType & 0x7f;
        if (kind == m_firstEvent) {
            if (head->xkbType == XCB_XKB_STATE_NOTIFY) {
                const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
                selected = selected || (state->changed & xkbSourcesGroupParts);
            } else if (head->xkbType == XCB_XKB_NAMES_NOTIFY || head->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY) {
                listChanged = true;
            }
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            listChanged = listChanged || reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == m_rulesAtom;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        Base::Log::inputSource().error("The connection to the X server that followed the input source ended");
        m_notifier->setEnabled(false);
    }
    // Copies: a handler may stop watching.
    if (listChanged)
        if (auto handler = m_listChanged)
            handler();
    if (selected)
        if (auto handler = m_selected)
            handler();
}

} // namespace Platform::Linux
