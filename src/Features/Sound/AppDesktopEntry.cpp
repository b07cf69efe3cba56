#include "Features/Sound/AppDesktopEntry.h"

#include <QStandardPaths>

namespace Features::Sound {

bool AppDesktopEntry::isPlainName(const QString& desktopId)
{
    return !desktopId.isEmpty() && !desktopId.contains(u'/') && !desktopId.startsWith(u'.');
}

std::optional<QString> AppDesktopEntry::locate(const QString& desktopId)
{
    if (!isPlainName(desktopId))
        return std::nullopt;
    const QString entry =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId + QStringLiteral(".desktop"));
    return entry.isEmpty() ? std::nullopt : std::optional(entry);
}

} // namespace Features::Sound
