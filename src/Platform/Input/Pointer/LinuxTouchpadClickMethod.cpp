#include "Platform/Input/Pointer/LinuxTouchpadClickMethod.h"

#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Desktop/X11Atom.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace Platform::Linux {

namespace {

using Method = TouchpadClickMethod::Method;

const QString touchpadSchema = QStringLiteral("org.gnome.desktop.peripherals.touchpad");
const QString clickMethodKey = QStringLiteral("click-method");
constexpr char availableProperty[] = "libinput Click Method Available";
constexpr char enabledProperty[] = "libinput Click Method Enabled";
constexpr char defaultProperty[] = "libinput Click Method Enabled Default";

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_input_xi_get_property_reply_t, FreeReply>;

// GNOME's names of the methods, in the order of `Method`.
const std::array<QString, 4> gnomeNames{QStringLiteral("none"), QStringLiteral("areas"), QStringLiteral("fingers"),
                                        QStringLiteral("default")};

// libinput's two flags: button areas, finger counting.
std::optional<Method> fromFlags(const uint8_t* flags)
{
    if (flags[1])
        return Method::fingers;
    return flags[0] ? Method::buttonAreas : Method::none;
}

} // namespace

struct LinuxTouchpadClickMethod::Touchpad {
    uint16_t id;
    QString name;
};

LinuxTouchpadClickMethod::LinuxTouchpadClickMethod()
    : LinuxTouchpadClickMethod(*new GioDesktopSettings, qgetenv("XDG_CURRENT_DESKTOP"), {})
{
    m_ownSettings.reset(&m_settings);
}

LinuxTouchpadClickMethod::LinuxTouchpadClickMethod(DesktopSettings& settings, const QByteArray& desktop,
                                                   const QByteArray& displayName)
    : m_settings(settings), m_gnome(desktop.split(':').contains("GNOME"))
{
    m_connection = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), nullptr);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

LinuxTouchpadClickMethod::~LinuxTouchpadClickMethod()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool LinuxTouchpadClickMethod::desktopKeepsIt() const
{
    return m_gnome && m_settings.read(touchpadSchema, clickMethodKey).has_value();
}

bool LinuxTouchpadClickMethod::isAvailable() const
{
    return !places().empty();
}

std::vector<QString> LinuxTouchpadClickMethod::places() const
{
    if (desktopKeepsIt())
        return {desktopPlace};
    std::vector<QString> names;
    for (const Touchpad& pad : touchpads())
        names.push_back(pad.name);
    return names;
}

std::optional<Method> LinuxTouchpadClickMethod::method(const QString& place) const
{
    if (place == desktopPlace && desktopKeepsIt()) {
        const QString value = m_settings.read(touchpadSchema, clickMethodKey)->toString();
        const auto found = std::find(gnomeNames.begin(), gnomeNames.end(), value);
        return found == gnomeNames.end() ? std::nullopt : std::optional(Method(found - gnomeNames.begin()));
    }
    for (const Touchpad& pad : touchpads()) {
        if (pad.name != place)
            continue;
        const PropertyReply reply(xcb_input_xi_get_property_reply(
            m_connection, xcb_input_xi_get_property(m_connection, pad.id, 0, internX11Atom(m_connection, enabledProperty), XCB_ATOM_ANY, 0, 2),
            nullptr));
        if (!reply || reply->format != 8 || reply->num_items != 2)
            return std::nullopt;
        return fromFlags(static_cast<const uint8_t*>(xcb_input_xi_get_property_items(reply.get())));
    }
    return std::nullopt;
}

bool LinuxTouchpadClickMethod::setMethod(const QString& place, Method method)
{
    if (place == desktopPlace && desktopKeepsIt())
        return bool(m_settings.write(touchpadSchema, clickMethodKey, gnomeNames[size_t(method)]));
    for (const Touchpad& pad : touchpads()) {
        if (pad.name != place)
            continue;
        uint8_t flags[2] = {method == Method::buttonAreas, method == Method::fingers};
        if (method == Method::deviceDefault) {
            const PropertyReply given(xcb_input_xi_get_property_reply(
                m_connection,
                xcb_input_xi_get_property(m_connection, pad.id, 0, internX11Atom(m_connection, defaultProperty), XCB_ATOM_ANY, 0, 2),
                nullptr));
            if (!given || given->format != 8 || given->num_items != 2)
                return false;
            std::memcpy(flags, xcb_input_xi_get_property_items(given.get()), 2);
        }
        const auto cookie = xcb_input_xi_change_property_checked(
            m_connection, pad.id, XCB_PROP_MODE_REPLACE, 8, internX11Atom(m_connection, enabledProperty), XCB_ATOM_INTEGER, 2, flags);
        const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(m_connection, cookie));
        return !error;
    }
    return false;
}

// The pointers whose driver offers finger counting for clicks.
std::vector<LinuxTouchpadClickMethod::Touchpad> LinuxTouchpadClickMethod::touchpads() const
{
    std::vector<Touchpad> found;
    if (!m_connection)
        return found;
    const uint32_t available = internX11Atom(m_connection, availableProperty);
    if (available == XCB_ATOM_NONE)
        return found;
    const std::unique_ptr<xcb_input_xi_query_device_reply_t, FreeReply> devices(xcb_input_xi_query_device_reply(
        m_connection, xcb_input_xi_query_device(m_connection, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!devices)
        return found;
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices.get()); it.rem; xcb_input_xi_device_info_next(&it)) {
        const xcb_input_xi_device_info_t* info = it.data;
        if (info->type != XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER)
            continue;
        const PropertyReply offered(xcb_input_xi_get_property_reply(
            m_connection, xcb_input_xi_get_property(m_connection, info->deviceid, 0, available, XCB_ATOM_ANY, 0, 2),
            nullptr));
        if (!offered || offered->format != 8 || offered->num_items != 2
            || !static_cast<const uint8_t*>(xcb_input_xi_get_property_items(offered.get()))[1])
            continue;
        found.push_back({info->deviceid, QString::fromUtf8(xcb_input_xi_device_info_name(info),
                                                           xcb_input_xi_device_info_name_length(info))});
    }
    return found;
}

} // namespace Platform::Linux
