#include "Support/MachineIsolation.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

extern char** environ;

namespace {

const char* const marker = "TESSARY_TEST_MACHINE";

// What a person's session sets that would reach into their desktop, or
// change how text, time and windows come out.
const char* const personal[] = {
    "TESSARY_HOME", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
    "XDG_SESSION_TYPE", "XDG_SESSION_CLASS", "XDG_SESSION_ID", "XDG_SEAT", "XDG_VTNR", "XDG_DATA_DIRS",
    "XDG_CONFIG_DIRS", "XDG_MENU_PREFIX", "DESKTOP_SESSION", "GDMSESSION", "GNOME_DESKTOP_SESSION_ID",
    "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "SESSION_MANAGER", "PULSE_RUNTIME_PATH", "PULSE_COOKIE",
    "SSH_AUTH_SOCK", "SSH_AGENT_PID", "GPG_AGENT_INFO", "GNUPGHOME", "DOCKER_HOST", "DOCKER_CONTEXT",
    "DOCKER_CONFIG", "LANGUAGE", "LC_ALL", "TERMINAL", "BROWSER", "EDITOR", "VISUAL", "QT_QPA_PLATFORMTHEME",
    "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_IM_MODULE", "QT_ACCESSIBILITY",
    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "GTK_MODULES", "GTK_IM_MODULE", "GTK_THEME", "GDK_SCALE", "GDK_DPI_SCALE",
    "XMODIFIERS", "http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY",
    "FTP_PROXY", "ALL_PROXY", "NO_PROXY",
};

void unsetLocaleCategories()
{
    QList<QByteArray> names;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "LC_", 3) == 0)
            names.append(QByteArray(*entry, qsizetype(std::strcspn(*entry, "="))));
    }
    for (const QByteArray& name : names)
        qunsetenv(name.constData());
}

void makeFolder(const QString& path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

MachineIsolation::MachineIsolation()
{
    if (qEnvironmentVariableIsSet(marker))
        return;
    m_folder.emplace(QDir::tempPath() + QStringLiteral("/tessary-test-XXXXXX"));
    const QString root = m_folder->path();
    const QString home = root + QStringLiteral("/home");
    const QString runtime = root + QStringLiteral("/runtime");
    makeFolder(home);
    makeFolder(runtime);
    for (const char* name : personal)
        qunsetenv(name);
    unsetLocaleCategories();
    qputenv(marker, root.toUtf8());
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/.local/state")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    // Addresses where nothing listens: a client fails at once and starts
    // nothing, where an unset address could start a bus or sound server.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime + QStringLiteral("/no-bus")).toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + runtime + QStringLiteral("/no-system-bus")).toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + runtime + QStringLiteral("/no-sound-server")).toUtf8());
    qputenv("LANG", "C.UTF-8");
    qputenv("TZ", "UTC");
    qputenv("SHELL", "/bin/sh");
}
