#include "Platform/Applications/DesktopEntryCatalogue.h"

#include "Base/Log/Log.h"

#include <QDir>
#include <QFile>

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

namespace {

QStringList desktopEntryList(GDesktopAppInfo* info, const char* key)
{
    QStringList values;
    gsize length = 0;
    gchar** list = g_desktop_app_info_get_string_list(info, key, &length);
    for (gsize i = 0; list && i < length; ++i)
        values.append(QString::fromUtf8(list[i]));
    g_strfreev(list);
    return values;
}

QString absoluteEnvironmentFolder(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

} // namespace

QStringList DesktopEntryCatalogue::folders()
{
    QStringList bases{absoluteEnvironmentFolder("XDG_DATA_HOME", QDir::homePath() + QLatin1String("/.local/share"))};
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder)) // relative entries are not the desktop's
            bases.append(folder);
    }
    QStringList folders;
    for (const QString& base : std::as_const(bases)) {
        const QString folder = QDir::cleanPath(base + QLatin1String("/applications"));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

bool DesktopEntryCatalogue::showsOn(const QStringList& onlyShowIn, const QStringList& notShowIn,
                                    const QStringList& desktops)
{
    for (const QString& desktop : desktops) {
        if (notShowIn.contains(desktop))
            return false;
        if (onlyShowIn.contains(desktop))
            return true;
    }
    return onlyShowIn.isEmpty();
}

std::optional<QString> DesktopEntryCatalogue::displayName(const QString& entryFile)
{
    // GIO leaves out entries whose TryExec program is missing and those that
    // are no applications.
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(entryFile).constData());
    if (!info)
        return std::nullopt;
    std::optional<QString> name;
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!g_desktop_app_info_get_is_hidden(info) && !g_desktop_app_info_get_nodisplay(info)
        && showsOn(desktopEntryList(info, "OnlyShowIn"), desktopEntryList(info, "NotShowIn"), desktops)) {
        name = QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info)));
    }
    g_object_unref(info);
    return name;
}

std::optional<QString> DesktopEntryCatalogue::fileManagerEntry()
{
    GAppInfo* handler = g_app_info_get_default_for_type("inode/directory", FALSE);
    if (!handler)
        return std::nullopt;
    std::optional<QString> entry;
    if (G_IS_DESKTOP_APP_INFO(handler)) {
        if (const char* file = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(handler)))
            entry = QFile::decodeName(file);
    }
    g_object_unref(handler);
    return entry;
}

Base::Result<void> DesktopEntryCatalogue::launch(const QString& entryFile)
{
    return launchEntry(entryFile, std::nullopt);
}

Base::Result<void> DesktopEntryCatalogue::launchOn(const QString& entryFile, const QUrl& address)
{
    return launchEntry(entryFile, address);
}

Base::Result<void> DesktopEntryCatalogue::launchEntry(const QString& entryFile, const std::optional<QUrl>& address)
{
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(entryFile).constData());
    if (!info)
        return Base::failure(QStringLiteral("This application can no longer be started: its entry is gone or hidden."));
    GAppLaunchContext* context = g_app_launch_context_new();
    GError* error = nullptr;
    // GIO splits the Exec line into arguments itself and starts the program
    // directly: no shell ever reads it, and an address takes the place of
    // %u or %U as one argument.
    const QByteArray encoded = address ? address->toEncoded() : QByteArray();
    GList* uris = address ? g_list_append(nullptr, const_cast<char*>(encoded.constData())) : nullptr;
    const bool launched = g_app_info_launch_uris(G_APP_INFO(info), uris, context, &error);
    g_list_free(uris);
    QString reason;
    if (!launched) {
        reason = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
    }
    g_object_unref(context);
    g_object_unref(info);
    if (!launched) {
        Base::Log::launcher().error("Could not start {}: {}", Base::priv(entryFile), Base::pub(reason));
        return Base::failure(QStringLiteral("The application could not be started."));
    }
    return {};
}

} // namespace Platform::Linux
