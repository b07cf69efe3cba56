#include "Platform/System/SystemCommands.h"

#include <QCoreApplication>

namespace Platform {

SystemCommands SystemCommands::standard()
{
    SystemCommands table;
    const std::pair<SystemCommand, const char*> paths[] = {
        {SystemCommand::screencapture, "/usr/sbin/screencapture"},
        {SystemCommand::networksetup, "/usr/sbin/networksetup"},
        {SystemCommand::diskutil, "/usr/sbin/diskutil"},
        {SystemCommand::ssh, "/usr/bin/ssh"},
        {SystemCommand::osascript, "/usr/bin/osascript"},
        {SystemCommand::nettop, "/usr/bin/nettop"},
        {SystemCommand::log, "/usr/bin/log"},
        {SystemCommand::hdiutil, "/usr/bin/hdiutil"},
        {SystemCommand::ditto, "/usr/bin/ditto"},
        {SystemCommand::pmset, "/usr/bin/pmset"},
        {SystemCommand::killall, "/usr/bin/killall"},
        {SystemCommand::shortcuts, "/usr/bin/shortcuts"},
        {SystemCommand::launchctl, "/bin/launchctl"},
        {SystemCommand::brew, "/usr/local/bin/brew"},
        {SystemCommand::docker, "/usr/bin/docker"},
        {SystemCommand::smartctl, "/usr/sbin/smartctl"},
        {SystemCommand::plasmaApplyWallpaperImage, "/usr/bin/plasma-apply-wallpaperimage"},
        {SystemCommand::plasmaApplyColorscheme, "/usr/bin/plasma-apply-colorscheme"},
        {SystemCommand::kreadconfig5, "/usr/bin/kreadconfig5"},
        {SystemCommand::kwriteconfig5, "/usr/bin/kwriteconfig5"},
        {SystemCommand::dbusSend, "/usr/bin/dbus-send"},
        {SystemCommand::xfconfQuery, "/usr/bin/xfconf-query"},
        {SystemCommand::xwallpaper, "/usr/bin/xwallpaper"},
        {SystemCommand::gnomeControlCenter, "/usr/bin/gnome-control-center"},
        {SystemCommand::xfdesktopSettings, "/usr/bin/xfdesktop-settings"},
        {SystemCommand::systemctl, "/usr/bin/systemctl"},
        {SystemCommand::dpkgQuery, "/usr/bin/dpkg-query"},
        {SystemCommand::flatpak, "/usr/bin/flatpak"},
        {SystemCommand::snap, "/usr/bin/snap"},
        {SystemCommand::ffmpeg, "/usr/bin/ffmpeg"},
        {SystemCommand::apt, "/usr/bin/apt"},
    };
    for (const auto& [command, path] : paths)
        table.setPath(command, QString::fromLatin1(path));
    table.setPath(SystemCommand::grantInputAccess, QString::fromLatin1(grantInputAccessName));
    return table;
}

QString SystemCommands::path(SystemCommand command) const
{
    const QString path = m_paths.value(command);
    // Beside the program, installed or in the build folder: known only once
    // the application exists, which the table may be made before.
    if (command == SystemCommand::grantInputAccess && !path.contains(u'/') && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath() + u'/' + path;
    return path;
}

void SystemCommands::setPath(SystemCommand command, const QString& path)
{
    m_paths.insert(command, path);
}

} // namespace Platform
