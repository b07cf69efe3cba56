#include "Platform/Desktop/GioAddressOpener.h"

#include "Base/Log/Log.h"

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

bool GioAddressOpener::open(const QString& address)
{
    const QString scheme = schemeOf(address);
    if (scheme.isEmpty())
        return false;
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData());
    if (!handler) {
        Base::Log::app().notice("No program is registered for {} addresses", Base::pub(scheme));
        return false;
    }
    const QByteArray uri = address.toUtf8();
    GList uris{const_cast<char*>(uri.constData()), nullptr, nullptr};
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_uris(handler, &uris, nullptr, &error);
    if (!launched)
        Base::Log::app().error("The program for {} addresses could not be started: {}", Base::pub(scheme),
                               Base::priv(QString::fromUtf8(error ? error->message : "")));
    g_clear_error(&error);
    g_object_unref(handler);
    return launched;
}

bool GioAddressOpener::handles(const QString& scheme)
{
    if (scheme.isEmpty())
        return false;
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData());
    if (!handler)
        return false;
    g_object_unref(handler);
    return true;
}

} // namespace Platform::Linux
