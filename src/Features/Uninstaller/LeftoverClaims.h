#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Features::Uninstaller {

// Which folders the names an app goes by may claim. A name that an app of
// another id goes by too is claimed by neither, so an app no longer listed
// (one thrown away) claims nothing a listed app goes by. The desktop's own
// shared folders and this program's own folders are never claimed at all.
class LeftoverClaims {
public:
    // Each name to the ids of the listed apps that go by it.
    using Owners = QHash<QString, QSet<QString>>;

    LeftoverClaims() = default;
    // `ownFolders`: this program's data, settings and cache folders.
    LeftoverClaims(Owners owners, const QStringList& ownFolders);

    // Folders and files the desktop keeps for every program in the XDG
    // homes: the keyring, dconf, the sound server, fonts, the menu's
    // entries and the like. The one list of them.
    static bool isDesktopName(const QString& name);

    // Whether an app of another id than `desktopID` goes by `name`.
    bool isClaimedByAnother(const QString& name, const QString& desktopID) const;
    // Whether `path` is one of this program's own folders, lies inside one
    // or holds one.
    bool touchesOwnFolder(const QString& path) const;

    const Owners& owners() const { return m_owners; }

private:
    Owners m_owners;
    QStringList m_ownFolders; // canonical
};

} // namespace Features::Uninstaller
