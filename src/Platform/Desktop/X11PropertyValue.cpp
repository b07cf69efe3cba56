#include "Platform/Desktop/X11PropertyValue.h"

#include "Platform/Desktop/X11DisplayConnection.h"

#include <xcb/xcb.h>

#include <cstring>
#include <limits>

namespace Platform::Linux {

X11PropertyValue X11PropertyValue::fetched(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply)
        return {};
    return {reply->format, QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                      xcb_get_property_value_length(reply.get()))};
}

QList<uint32_t> X11PropertyValue::cardinals() const
{
    if (format != 32 || bytes.size() < qsizetype(sizeof(uint32_t)))
        return {};
    QList<uint32_t> values(bytes.size() / qsizetype(sizeof(uint32_t)));
    std::memcpy(values.data(), bytes.constData(), size_t(values.size()) * sizeof(uint32_t));
    return values;
}

std::optional<uint32_t> X11PropertyValue::firstCardinal() const
{
    if (format != 32 || bytes.size() < qsizetype(sizeof(uint32_t)))
        return std::nullopt;
    uint32_t value = 0;
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value == 0 ? std::nullopt : std::optional(value);
}

std::optional<qint32> X11PropertyValue::processId() const
{
    const std::optional<uint32_t> value = firstCardinal();
    if (!value || *value > uint32_t(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(*value);
}

} // namespace Platform::Linux
