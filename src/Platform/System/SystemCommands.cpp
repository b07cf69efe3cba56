#include "Platform/System/SystemCommands.h"

namespace Platform {

SystemCommands SystemCommands::standard()
{
    SystemCommands table;
    const std::pair<SystemCommand, const char*> paths[] = {
        {SystemCommand::Screencapture, "/usr/sbin/screencapture"},
        {SystemCommand::Networksetup, "/usr/sbin/networksetup"},
        {SystemCommand::Diskutil, "/usr/sbin/diskutil"},
        {SystemCommand::Ssh, "/usr/bin/ssh"},
        {SystemCommand::Osascript, "/usr/bin/osascript"},
        {SystemCommand::Nettop, "/usr/bin/nettop"},
        {SystemCommand::Log, "/usr/bin/log"},
        {SystemCommand::Hdiutil, "/usr/bin/hdiutil"},
        {SystemCommand::Ditto, "/usr/bin/ditto"},
        {SystemCommand::Pmset, "/usr/bin/pmset"},
        {SystemCommand::Killall, "/usr/bin/killall"},
        {SystemCommand::Shortcuts, "/usr/bin/shortcuts"},
        {SystemCommand::Launchctl, "/bin/launchctl"},
        {SystemCommand::Brew, "/usr/local/bin/brew"},
        {SystemCommand::Docker, "/usr/bin/docker"},
        {SystemCommand::Smartctl, "/usr/sbin/smartctl"},
    };
    for (const auto& [command, path] : paths)
        table.setPath(command, QString::fromLatin1(path));
    return table;
}

QString SystemCommands::path(SystemCommand command) const
{
    return m_paths.value(command);
}

void SystemCommands::setPath(SystemCommand command, const QString& path)
{
    m_paths.insert(command, path);
}

} // namespace Platform
