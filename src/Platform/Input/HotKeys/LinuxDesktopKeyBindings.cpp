#include "Platform/Input/HotKeys/LinuxDesktopKeyBindings.h"

#include "Platform/Input/HotKeys/KdeShortcutsFile.h"

#include <QFile>
#include <QStandardPaths>

#include <utility>

namespace Platform::Linux {

namespace {

bool desktopsName(const QString& desktops, QLatin1StringView name)
{
    for (const QString& desktop : desktops.split(u':', Qt::SkipEmptyParts)) {
        if (desktop.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

LinuxDesktopKeyBindings::LinuxDesktopKeyBindings()
    : LinuxDesktopKeyBindings(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), GnomeKeyBindings(),
                              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                  + QStringLiteral("/kglobalshortcutsrc"))
{
}

LinuxDesktopKeyBindings::LinuxDesktopKeyBindings(QString desktops, GnomeKeyBindings gnome, QString kdeFile)
    : m_desktops(std::move(desktops)), m_gnome(std::move(gnome)), m_kdeFile(std::move(kdeFile))
{
}

QStringList LinuxDesktopKeyBindings::accelerators()
{
    if (desktopsName(m_desktops, QLatin1StringView("GNOME")))
        return m_gnome.accelerators();
    if (desktopsName(m_desktops, QLatin1StringView("KDE"))) {
        QFile file(m_kdeFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return KdeShortcutsFile::accelerators(file.read(KdeShortcutsFile::longestFile));
    }
    return {};
}

} // namespace Platform::Linux
