#include "Platform/Applications/DesktopEntryCatalogue.h"

#include "Base/Files/RegularFile.h"
#include "Base/Log/Log.h"
#include "Platform/Applications/MimeAppsLists.h"

#include <QDir>
#include <QFile>

#include <memory>

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <glib.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

namespace {

constexpr const char* desktopEntryGroup = "Desktop Entry";
// Far beyond any real entry; a larger file is not one.
constexpr qsizetype largestDesktopEntry = 64 * 1024;

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct GlibFree {
    void operator()(gchar* text) const { g_free(text); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;
using GlibText = std::unique_ptr<gchar, GlibFree>;

GlibText entryText(GKeyFile* entry, const char* key)
{
    return GlibText(g_key_file_get_string(entry, desktopEntryGroup, key, nullptr));
}

bool entryFlag(GKeyFile* entry, const char* key)
{
    return g_key_file_get_boolean(entry, desktopEntryGroup, key, nullptr);
}

QStringList entryStringList(GKeyFile* entry, const char* key)
{
    QStringList values;
    gsize length = 0;
    gchar** list = g_key_file_get_string_list(entry, desktopEntryGroup, key, &length, nullptr);
    for (gsize i = 0; list && i < length; ++i)
        values.append(QString::fromUtf8(list[i]));
    g_strfreev(list);
    return values;
}

bool programIsInstalled(const char* program)
{
    return GlibText(g_find_program_in_path(program)) != nullptr;
}

// Entries whose TryExec or Exec program is missing would only fail to start.
bool entryProgramsAreInstalled(GKeyFile* entry)
{
    const GlibText tryExec = entryText(entry, "TryExec");
    if (tryExec && *tryExec && !programIsInstalled(tryExec.get()))
        return false;
    const GlibText exec = entryText(entry, "Exec");
    if (!exec || !*exec)
        return true;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(exec.get(), nullptr, &words, nullptr))
        return false;
    const bool installed = programIsInstalled(words[0]);
    g_strfreev(words);
    return installed;
}

bool isApplicationEntry(GKeyFile* entry)
{
    const GlibText startGroup(g_key_file_get_start_group(entry));
    const GlibText type = entryText(entry, "Type");
    return startGroup && qstrcmp(startGroup.get(), desktopEntryGroup) == 0 && type
        && qstrcmp(type.get(), "Application") == 0;
}

bool isListedOn(GKeyFile* entry, const QStringList& desktops)
{
    return !entryFlag(entry, "Hidden") && !entryFlag(entry, "NoDisplay")
        && DesktopEntryCatalogue::showsOn(entryStringList(entry, "OnlyShowIn"), entryStringList(entry, "NotShowIn"), desktops);
}

QStringList currentDesktops()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QStringList absoluteEnvironmentFolders(const char* name, const QString& fallback)
{
    QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        value = fallback;
    QStringList folders;
    for (const QString& folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder)) // relative entries are not the desktop's
            folders.append(folder);
    }
    return folders;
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
    bases += absoluteEnvironmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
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

// Read with GLib's key files rather than GIO, whose type system and
// application machinery would stay resident from the first index build on.
std::optional<QString> DesktopEntryCatalogue::displayName(const QString& entryFile)
{
    // Anyone who installs a package can put anything under an entry's name.
    const Base::Result<std::optional<QByteArray>> bytes = Base::RegularFile::read(entryFile, largestDesktopEntry);
    if (!bytes || !*bytes)
        return std::nullopt;
    const KeyFile entry(g_key_file_new());
    if (!g_key_file_load_from_data(entry.get(), (*bytes)->constData(), gsize((*bytes)->size()), G_KEY_FILE_NONE,
                                   nullptr))
        return std::nullopt;
    if (!isApplicationEntry(entry.get()) || !entryProgramsAreInstalled(entry.get())
        || !isListedOn(entry.get(), currentDesktops()))
        return std::nullopt;
    const GlibText name(g_key_file_get_locale_string(entry.get(), desktopEntryGroup, "Name", nullptr, nullptr));
    if (!name || !*name)
        return std::nullopt;
    return QString::fromUtf8(name.get());
}

std::optional<QString> DesktopEntryCatalogue::fileManagerEntry()
{
    return defaultEntry(QStringLiteral("inode/directory"));
}

std::optional<QString> DesktopEntryCatalogue::defaultEntry(const QString& mimeType)
{
    const QString configHome
        = absoluteEnvironmentFolder("XDG_CONFIG_HOME", QDir::homePath() + QLatin1String("/.config"));
    MimeAppsLists lists({
        .configHome = configHome,
        .configDirs = absoluteEnvironmentFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")),
        .applicationFolders = folders(),
        .desktops = currentDesktops(),
    });
    return lists.defaultEntry(mimeType);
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
