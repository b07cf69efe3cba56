#include "Platform/Displays/RandrDisplayOutputs.h"

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Displays/DisplayEdid.h"

#include <QRect>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace Platform::Linux {

namespace {

template <typename T> using RandrReply = XcbReply<T>;

struct RandrScreen {
    RandrReply<xcb_randr_get_screen_resources_current_reply_t> resources;
    xcb_timestamp_t configTimestamp = 0;
};

RandrScreen randrResources(xcb_connection_t* c, xcb_window_t root)
{
    RandrScreen screen;
    screen.resources.reset(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr));
    if (screen.resources)
        screen.configTimestamp = screen.resources->config_timestamp;
    return screen;
}

RandrReply<xcb_randr_get_output_info_reply_t> randrOutputInfo(xcb_connection_t* c, xcb_randr_output_t output,
                                                             xcb_timestamp_t timestamp)
{
    return RandrReply<xcb_randr_get_output_info_reply_t>(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, timestamp), nullptr));
}

RandrReply<xcb_randr_get_crtc_info_reply_t> randrCrtcInfo(xcb_connection_t* c, xcb_randr_crtc_t crtc,
                                                         xcb_timestamp_t timestamp)
{
    return RandrReply<xcb_randr_get_crtc_info_reply_t>(
        xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, crtc, timestamp), nullptr));
}

QString randrOutputName(const xcb_randr_get_output_info_reply_t* info)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
                             xcb_randr_get_output_info_name_length(info));
}

xcb_atom_t randrAtom(xcb_connection_t* c, const char* name)
{
    RandrReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray randrOutputProperty(xcb_connection_t* c, xcb_randr_output_t output, xcb_atom_t property)
{
    if (property == XCB_ATOM_NONE)
        return {};
    RandrReply<xcb_randr_get_output_property_reply_t> reply(xcb_randr_get_output_property_reply(
        c, xcb_randr_get_output_property(c, output, property, XCB_ATOM_ANY, 0, 256, 0, 0), nullptr));
    if (!reply)
        return {};
    return QByteArray(reinterpret_cast<const char*>(xcb_randr_get_output_property_data(reply.get())),
                      xcb_randr_get_output_property_data_length(reply.get()) * (reply->format / 8));
}

// The connector type is an atom naming the kind ("Panel" for a laptop's own).
bool randrIsPanel(xcb_connection_t* c, xcb_randr_output_t output, xcb_atom_t connectorType)
{
    const QByteArray value = randrOutputProperty(c, output, connectorType);
    if (value.size() < 4)
        return false;
    xcb_atom_t type = 0;
    std::memcpy(&type, value.constData(), sizeof type);
    RandrReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, type), nullptr));
    if (!name)
        return false;
    return QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get())) == "Panel";
}

DisplayOutput randrDescribe(xcb_connection_t* c, xcb_randr_output_t output, const QString& connector)
{
    DisplayOutput described;
    described.id = output;
    described.connector = connector;
    described.isBuiltIn = randrIsPanel(c, output, randrAtom(c, "ConnectorType"));
    const QByteArray block = randrOutputProperty(c, output, randrAtom(c, "EDID")).left(128);
    const std::optional<DisplayEdid> edid = DisplayEdid::parse(block);
    if (edid) {
        described.edid = block;
        described.edidName = edid->name;
        described.key = edid->key(connector);
    } else {
        described.key = QStringLiteral("0-0-u") + connector;
    }
    return described;
}

// The bounding box of every lit CRTC but `leaving`, and one more placement.
QSize randrLitSize(xcb_connection_t* c, const RandrScreen& screen, xcb_randr_crtc_t leaving, QRect adding)
{
    QRect box = adding;
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(screen.resources.get());
    const int count = xcb_randr_get_screen_resources_current_crtcs_length(screen.resources.get());
    for (int i = 0; i < count; ++i) {
        if (crtcs[i] == leaving)
            continue;
        auto info = randrCrtcInfo(c, crtcs[i], screen.configTimestamp);
        if (info && info->mode != XCB_NONE)
            box = box.united(QRect(info->x, info->y, info->width, info->height));
    }
    return QSize(box.right() + 1, box.bottom() + 1);
}

// The screen's size in millimetres follows its size in pixels at the same
// density.
void randrResizeScreen(xcb_connection_t* c, xcb_screen_t* root, QSize size)
{
    if (size.isEmpty())
        return;
    const uint32_t widthMm = root->width_in_pixels
        ? uint32_t(double(root->width_in_millimeters) * size.width() / root->width_in_pixels) : 0;
    const uint32_t heightMm = root->height_in_pixels
        ? uint32_t(double(root->height_in_millimeters) * size.height() / root->height_in_pixels) : 0;
    xcb_randr_set_screen_size(c, root->root, uint16_t(size.width()), uint16_t(size.height()), std::max(widthMm, 1u),
                              std::max(heightMm, 1u));
}

xcb_screen_t* randrRootScreen(xcb_connection_t* c, xcb_window_t root)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
        if (screens.data->root == root)
            return screens.data;
    return nullptr;
}

QSize randrModeSize(const RandrScreen& screen, uint32_t mode, uint16_t rotation)
{
    const xcb_randr_mode_info_t* modes = xcb_randr_get_screen_resources_current_modes(screen.resources.get());
    const int count = xcb_randr_get_screen_resources_current_modes_length(screen.resources.get());
    for (int i = 0; i < count; ++i)
        if (modes[i].id == mode) {
            const bool turned = rotation & (XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_ROTATE_270);
            return turned ? QSize(modes[i].height, modes[i].width) : QSize(modes[i].width, modes[i].height);
        }
    return {};
}

// Work on the screen layout with no other client seeing it half done.
class RandrServerGrab {
public:
    explicit RandrServerGrab(xcb_connection_t* c) : m_c(c) { xcb_grab_server(c); }
    ~RandrServerGrab()
    {
        xcb_ungrab_server(m_c);
        xcb_flush(m_c);
    }
    RandrServerGrab(const RandrServerGrab&) = delete;
    RandrServerGrab& operator=(const RandrServerGrab&) = delete;

private:
    xcb_connection_t* m_c;
};

} // namespace

RandrDisplayOutputs::RandrDisplayOutputs(QByteArray displayName)
    : m_x(std::make_unique<X11DisplayConnection>(std::move(displayName)))
{
}

RandrDisplayOutputs::~RandrDisplayOutputs() = default;

bool RandrDisplayOutputs::ready()
{
    if (!m_x->ensureConnected())
        return false;
    if (!m_checkedRandr) {
        m_checkedRandr = true;
        xcb_connection_t* c = m_x->connection();
        RandrReply<xcb_randr_query_version_reply_t> version(
            xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
        m_hasRandr = version && (version->major_version > 1 || version->minor_version >= 3);
    }
    return m_hasRandr;
}

bool RandrDisplayOutputs::isAvailable()
{
    const std::lock_guard lock(m_lock);
    return ready();
}

QList<DisplayOutput> RandrDisplayOutputs::active()
{
    const std::lock_guard lock(m_lock);
    QList<DisplayOutput> outputs;
    if (!ready())
        return outputs;
    xcb_connection_t* c = m_x->connection();
    const RandrScreen screen = randrResources(c, m_x->root());
    if (!screen.resources)
        return outputs;
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(screen.resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(screen.resources.get());
    for (int i = 0; i < count; ++i) {
        auto info = randrOutputInfo(c, ids[i], screen.configTimestamp);
        if (info && info->crtc != XCB_NONE)
            outputs.append(randrDescribe(c, ids[i], randrOutputName(info.get())));
    }
    return outputs;
}

std::optional<GammaRamps> RandrDisplayOutputs::gamma(uint32_t output)
{
    const std::lock_guard lock(m_lock);
    if (!ready())
        return std::nullopt;
    xcb_connection_t* c = m_x->connection();
    auto info = randrOutputInfo(c, output, XCB_CURRENT_TIME);
    if (!info || info->crtc == XCB_NONE)
        return std::nullopt;
    RandrReply<xcb_randr_get_crtc_gamma_reply_t> reply(
        xcb_randr_get_crtc_gamma_reply(c, xcb_randr_get_crtc_gamma(c, info->crtc), nullptr));
    if (!reply || reply->size < 2)
        return std::nullopt;
    const auto copy = [size = reply->size](const uint16_t* data) { return QList<uint16_t>(data, data + size); };
    return GammaRamps{copy(xcb_randr_get_crtc_gamma_red(reply.get())), copy(xcb_randr_get_crtc_gamma_green(reply.get())),
                      copy(xcb_randr_get_crtc_gamma_blue(reply.get()))};
}

bool RandrDisplayOutputs::setGamma(uint32_t output, const GammaRamps& ramps)
{
    const std::lock_guard lock(m_lock);
    if (!ready() || !ramps.isValid())
        return false;
    xcb_connection_t* c = m_x->connection();
    auto info = randrOutputInfo(c, output, XCB_CURRENT_TIME);
    if (!info || info->crtc == XCB_NONE)
        return false;
    RandrReply<xcb_randr_get_crtc_gamma_size_reply_t> size(
        xcb_randr_get_crtc_gamma_size_reply(c, xcb_randr_get_crtc_gamma_size(c, info->crtc), nullptr));
    if (!size || size->size != ramps.size())
        return false;
    const xcb_void_cookie_t cookie = xcb_randr_set_crtc_gamma_checked(
        c, info->crtc, uint16_t(ramps.size()), ramps.red.constData(), ramps.green.constData(), ramps.blue.constData());
    XcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    return !error;
}

Base::Result<OutputPlacement> RandrDisplayOutputs::switchOff(uint32_t output,
                                                             const std::function<bool(const OutputPlacement&)>& record)
{
    const std::lock_guard lock(m_lock);
    if (!ready())
        return Base::failure(QStringLiteral("Turning a display off is not available on this computer."));
    xcb_connection_t* c = m_x->connection();
    const RandrServerGrab grab(c);
    const RandrScreen screen = randrResources(c, m_x->root());
    auto info = screen.resources ? randrOutputInfo(c, output, screen.configTimestamp) : nullptr;
    if (!info || info->crtc == XCB_NONE)
        return Base::failure(QStringLiteral("That display is not on."));
    auto crtc = randrCrtcInfo(c, info->crtc, screen.configTimestamp);
    if (!crtc)
        return Base::failure(QStringLiteral("That display is not on."));
    const DisplayOutput described = randrDescribe(c, output, randrOutputName(info.get()));
    OutputPlacement placement{.output = output,
                              .connector = described.connector,
                              .key = described.key,
                              .name = described.edidName,
                              .isBuiltIn = described.isBuiltIn,
                              .crtc = info->crtc,
                              .mode = crtc->mode,
                              .x = crtc->x,
                              .y = crtc->y,
                              .rotation = crtc->rotation};
    if (!record(placement))
        return Base::failure(QStringLiteral("It could not be recorded."));
    RandrReply<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, info->crtc, XCB_CURRENT_TIME, screen.configTimestamp, 0, 0, XCB_NONE,
                                  XCB_RANDR_ROTATION_ROTATE_0, 0, nullptr),
        nullptr));
    if (!set || set->status != XCB_RANDR_SET_CONFIG_SUCCESS)
        return Base::failure(QStringLiteral("The X server refused."));
    xcb_screen_t* root = randrRootScreen(c, m_x->root());
    if (root)
        randrResizeScreen(c, root, randrLitSize(c, screen, info->crtc, QRect()));
    return placement;
}

bool RandrDisplayOutputs::switchOn(const OutputPlacement& placement)
{
    const std::lock_guard lock(m_lock);
    if (!ready())
        return false;
    xcb_connection_t* c = m_x->connection();
    const RandrServerGrab grab(c);
    const RandrScreen screen = randrResources(c, m_x->root());
    if (!screen.resources)
        return false;
    // The output by its connector, and by its display when one was recorded.
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(screen.resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(screen.resources.get());
    xcb_randr_output_t output = XCB_NONE;
    RandrReply<xcb_randr_get_output_info_reply_t> info;
    for (int i = 0; i < count && output == XCB_NONE; ++i) {
        auto candidate = randrOutputInfo(c, ids[i], screen.configTimestamp);
        if (!candidate || randrOutputName(candidate.get()) != placement.connector)
            continue;
        if (randrDescribe(c, ids[i], placement.connector).key != placement.key)
            return false;
        output = ids[i];
        info = std::move(candidate);
    }
    if (output == XCB_NONE)
        return false;
    if (info->crtc != XCB_NONE)
        return true;
    // The mode it had when it still has it, else its preferred one.
    const xcb_randr_mode_t* modes = xcb_randr_get_output_info_modes(info.get());
    const int modeCount = xcb_randr_get_output_info_modes_length(info.get());
    if (modeCount == 0)
        return false;
    xcb_randr_mode_t mode = modes[0];
    if (std::find(modes, modes + modeCount, placement.mode) != modes + modeCount)
        mode = placement.mode;
    // Its old CRTC when free, else the first free one it can use.
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_output_info_crtcs(info.get());
    const int crtcCount = xcb_randr_get_output_info_crtcs_length(info.get());
    xcb_randr_crtc_t crtc = XCB_NONE;
    for (int i = 0; i < crtcCount; ++i) {
        auto crtcInfo = randrCrtcInfo(c, crtcs[i], screen.configTimestamp);
        if (!crtcInfo || crtcInfo->mode != XCB_NONE || xcb_randr_get_crtc_info_outputs_length(crtcInfo.get()) != 0)
            continue;
        if (crtc == XCB_NONE || crtcs[i] == placement.crtc)
            crtc = crtcs[i];
    }
    if (crtc == XCB_NONE)
        return false;
    const QSize modeSize = randrModeSize(screen, mode, placement.rotation);
    xcb_screen_t* root = randrRootScreen(c, m_x->root());
    if (root) {
        const QSize needed = randrLitSize(c, screen, XCB_NONE, QRect(QPoint(placement.x, placement.y), modeSize));
        randrResizeScreen(c, root, needed.expandedTo(QSize(root->width_in_pixels, root->height_in_pixels)));
    }
    RandrReply<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, screen.configTimestamp, int16_t(placement.x),
                                  int16_t(placement.y), mode, placement.rotation, 1, &output),
        nullptr));
    return set && set->status == XCB_RANDR_SET_CONFIG_SUCCESS;
}

bool RandrDisplayOutputs::isPluggedIn(const OutputPlacement& placement)
{
    const std::lock_guard lock(m_lock);
    if (!ready())
        return false;
    xcb_connection_t* c = m_x->connection();
    const RandrScreen screen = randrResources(c, m_x->root());
    if (!screen.resources)
        return false;
    const xcb_randr_output_t* ids = xcb_randr_get_screen_resources_current_outputs(screen.resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(screen.resources.get());
    for (int i = 0; i < count; ++i) {
        auto info = randrOutputInfo(c, ids[i], screen.configTimestamp);
        if (info && randrOutputName(info.get()) == placement.connector)
            return info->connection != XCB_RANDR_CONNECTION_DISCONNECTED
                && randrDescribe(c, ids[i], placement.connector).key == placement.key;
    }
    return false;
}

} // namespace Platform::Linux
