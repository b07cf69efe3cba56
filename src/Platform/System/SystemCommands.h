#pragma once

#include <QHash>
#include <QString>

namespace Platform {

// The outside programs the features drive, each at one path. Tests point a
// command at a fixture script that prints recorded output.
enum class SystemCommand {
    screencapture, networksetup, diskutil, ssh, osascript, nettop, log, hdiutil,
    ditto, pmset, killall, shortcuts, launchctl, brew, docker, smartctl, systemctl, dpkgQuery,
    // What the app list asks of the package managers.
    flatpak, snap,
    // The system's software sources, asked what is upgradable.
    apt,
    // The desktops' wallpaper tools.
    plasmaApplyWallpaperImage, kreadconfig5, xfconfQuery, xwallpaper, gnomeControlCenter, xfdesktopSettings,
    // KDE's settings files and the session bus's signals.
    kwriteconfig5, dbusSend,
    // Plasma's colour schemes.
    plasmaApplyColorscheme,
    // Screen recordings.
    ffmpeg,
    // Tessary's own helper, installed beside the program, that gives this
    // session the input devices.
    grantInputAccess,
};

class SystemCommands {
public:
    // The standard locations of every command.
    static SystemCommands standard();
    // The file name of the input-access helper beside the program.
    static constexpr const char* grantInputAccessName = "tessary-grant-input-access";

    QString path(SystemCommand command) const;
    void setPath(SystemCommand command, const QString& path);

private:
    QHash<SystemCommand, QString> m_paths;
};

} // namespace Platform
