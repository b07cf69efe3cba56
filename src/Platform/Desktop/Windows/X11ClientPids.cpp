#include "Platform/Desktop/Windows/X11ClientPids.h"

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Desktop/Windows/X11WindowProperties.h"

#include <QByteArrayView>

#include <xcb/res.h>
#include <xcb/xcb.h>

namespace Platform::Linux {

QHash<uint32_t, qint32> X11ClientPids::of(X11DisplayConnection& display, const QList<uint32_t>& windows)
{
    QHash<uint32_t, qint32> pids;
    if (windows.isEmpty())
        return pids;
    xcb_connection_t* connection = display.connection();
    if (!m_hasResources) {
        // xcb learns of an extension by waiting without a limit; once the
        // answer to a question asked after that has come, it is in.
        xcb_prefetch_extension_data(connection, &xcb_res_id);
        constexpr char name[] = "X-Resource";
        const auto present = display.reply<xcb_query_extension_reply_t>(
            xcb_query_extension(connection, sizeof name - 1, name).sequence);
        if (!present)
            return pids;
        if (!present->present) {
            m_hasResources = false;
            return pids;
        }
        const auto version = display.reply<xcb_res_query_version_reply_t>(
            xcb_res_query_version(connection, 1, 2).sequence);
        if (!version)
            return pids;
        m_hasResources = version->server_major > 1 || version->server_minor >= 2;
    }
    if (!*m_hasResources)
        return pids;
    QList<xcb_res_query_client_ids_cookie_t> cookies;
    for (uint32_t window : windows) {
        const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        cookies.append(xcb_res_query_client_ids(connection, 1, &spec));
    }
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const auto reply = display.reply<xcb_res_query_client_ids_reply_t>(cookies.at(i).sequence);
        if (!reply)
            continue;
        const QByteArrayView ids(reinterpret_cast<const char*>(reply.get() + 1), qsizetype(reply->length) * 4);
        if (const auto pid = X11WindowProperties::clientPid(reply->num_ids, ids))
            pids.insert(windows.at(i), *pid);
    }
    return pids;
}

} // namespace Platform::Linux
