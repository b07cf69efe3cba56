#include "Platform/Storage/GioFileOpeners.h"

#include <QFile>

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

namespace {

// The file's content type as the desktop guesses it; empty when unreadable.
QByteArray contentTypeOf(const QString& path)
{
    GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    QByteArray type;
    if (info) {
        if (const char* content = g_file_info_get_content_type(info))
            type = content;
        g_object_unref(info);
    }
    g_object_unref(file);
    return type;
}

QString idOf(GAppInfo* application)
{
    const char* id = g_app_info_get_id(application);
    return id ? QString::fromUtf8(id) : QString();
}

} // namespace

QStringList GioFileOpeners::applications(const QString& path)
{
    const QByteArray type = contentTypeOf(path);
    QStringList ids;
    if (type.isEmpty())
        return ids;
    GList* all = g_app_info_get_all_for_type(type.constData());
    for (GList* item = all; item; item = item->next) {
        if (const QString id = idOf(G_APP_INFO(item->data)); !id.isEmpty())
            ids.append(id);
    }
    g_list_free_full(all, g_object_unref);
    return ids;
}

std::optional<QString> GioFileOpeners::defaultApplication(const QString& path)
{
    const QByteArray type = contentTypeOf(path);
    if (type.isEmpty())
        return std::nullopt;
    GAppInfo* application = g_app_info_get_default_for_type(type.constData(), FALSE);
    if (!application)
        return std::nullopt;
    const QString id = idOf(application);
    g_object_unref(application);
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

QString GioFileOpeners::displayName(const QString& applicationId)
{
    GDesktopAppInfo* application = g_desktop_app_info_new(applicationId.toUtf8().constData());
    if (!application)
        return applicationId;
    const QString name = QString::fromUtf8(g_app_info_get_display_name(G_APP_INFO(application)));
    g_object_unref(application);
    return name.isEmpty() ? applicationId : name;
}

Base::Result<void> GioFileOpeners::open(const QString& path, const QString& applicationId)
{
    GDesktopAppInfo* application = g_desktop_app_info_new(applicationId.toUtf8().constData());
    if (!application)
        return Base::failure(QStringLiteral("That application is not installed."));
    GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch(G_APP_INFO(application), &files, nullptr, &error);
    g_object_unref(file);
    g_object_unref(application);
    if (launched)
        return {};
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    g_clear_error(&error);
    return Base::failure(reason.isEmpty() ? QStringLiteral("The application could not be started.") : reason);
}

} // namespace Platform::Linux
