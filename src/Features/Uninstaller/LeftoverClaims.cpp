#include "Features/Uninstaller/LeftoverClaims.h"

#include <QFileInfo>

#include <algorithm>

namespace Features::Uninstaller {

namespace {

bool holdsOrIsInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/')) || folder.startsWith(path + QLatin1Char('/'));
}

} // namespace

LeftoverClaims::LeftoverClaims(Owners owners, const QStringList& ownFolders)
    : m_owners(std::move(owners))
{
    for (const QString& folder : ownFolders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && !m_ownFolders.contains(canonical))
            m_ownFolders.append(canonical);
    }
}

bool LeftoverClaims::isDesktopName(const QString& name)
{
    static const QSet<QString> desktopNames{
        // The menu, autostart, icons, the Trash and the software stores.
        QStringLiteral("applications"), QStringLiteral("autostart"), QStringLiteral("icons"), QStringLiteral("Trash"),
        QStringLiteral("flatpak"), QStringLiteral("mime"), QStringLiteral("systemd"), QStringLiteral("menus"),
        QStringLiteral("desktop-directories"), QStringLiteral("environment.d"), QStringLiteral("dbus-1"),
        // Secrets, settings and the session.
        QStringLiteral("keyrings"), QStringLiteral("gnupg"), QStringLiteral("dconf"), QStringLiteral("gnome-session"),
        QStringLiteral("xdg-desktop-portal"), QStringLiteral("goa-1.0"),
        QStringLiteral("kwalletd"), QStringLiteral("ibus"),
        // Sound, fonts and looks.
        QStringLiteral("pulse"), QStringLiteral("pipewire"), QStringLiteral("wireplumber"), QStringLiteral("fonts"),
        QStringLiteral("fontconfig"), QStringLiteral("themes"), QStringLiteral("sounds"), QStringLiteral("backgrounds"),
        QStringLiteral("gtk-2.0"), QStringLiteral("gtk-3.0"), QStringLiteral("gtk-4.0"),
        // Files the desktop's file handling keeps.
        QStringLiteral("gvfs-metadata"), QStringLiteral("thumbnails"), QStringLiteral("tracker"), QStringLiteral("tracker3"),
        QStringLiteral("recently-used.xbel"), QStringLiteral("mimeapps.list"), QStringLiteral("user-dirs.dirs"),
        QStringLiteral("user-dirs.locale"), QStringLiteral("monitors.xml"),
        // Mail, calendars and contacts, which several programs share.
        QStringLiteral("evolution"), QStringLiteral("evolution-data-server")};
    return desktopNames.contains(name);
}

bool LeftoverClaims::isClaimedByAnother(const QString& name, const QString& desktopID) const
{
    const auto owners = m_owners.constFind(name);
    if (owners == m_owners.cend())
        return false;
    return std::any_of(owners->cbegin(), owners->cend(), [&desktopID](const QString& owner) { return owner != desktopID; });
}

bool LeftoverClaims::touchesOwnFolder(const QString& path) const
{
    if (m_ownFolders.isEmpty())
        return false;
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QString place = canonical.isEmpty() ? file.absoluteFilePath() : canonical;
    return std::any_of(m_ownFolders.cbegin(), m_ownFolders.cend(),
        [&place](const QString& folder) { return holdsOrIsInside(place, folder); });
}

} // namespace Features::Uninstaller
