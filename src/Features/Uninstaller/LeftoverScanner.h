#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"
#include "Features/Uninstaller/LeftoverClaims.h"
#include "Features/Uninstaller/LeftoverPlaces.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace Features::Uninstaller {

// Finds what an app keeps in the home folder by the names its data goes by.
// It only looks: nothing is measured or changed. Holds no state.
class LeftoverScanner {
public:
    // Whether a path may be offered for removal at all.
    using PathRule = std::function<bool(const QString& path)>;

    // At least three characters, no "/", no leading ".", no "..": every
    // place built from it stays inside its folder.
    static bool isUsableName(const QString& name);

    // The id, a reverse-DNS id's last part, the window class and the program,
    // each also in lower case; unusable ones left out, each once.
    static QStringList names(const InstalledApp& app);

    // What the names of the listed apps may claim; `ownFolders` are this
    // program's own, which no app claims.
    static LeftoverClaims claims(const QList<InstalledApp>& apps, const QStringList& ownFolders = {});

    // Every place the app's items could be, in kind order, whether or not
    // they exist. Nothing when the id is not usable.
    static QList<std::pair<QString, AppLeftover::Kind>> candidatePaths(
        const InstalledApp& app, const LeftoverPlaces& places, const LeftoverClaims& claims = {});

    // Further autostart entries "<id>.<anything>"; only for ids with a dot,
    // as a plain name would claim other apps' entries by its prefix.
    static QList<AppLeftover> launchAgents(const QString& desktopID, const LeftoverPlaces& places);

    // The person's systemd user units named after the app ("<name>.service",
    // "<name>@.timer", ...; further "<id>.<anything>" units as for autostart
    // entries): regular files of the unit folder itself, never links.
    static QList<AppLeftover> userUnits(const InstalledApp& app, const LeftoverPlaces& places,
        const LeftoverClaims& claims = {});
    // A unit file's name without its type and a template's "@"; empty for
    // a name that is no unit's.
    static QString unitName(const QString& fileName);

    // A menu entry goes with its AppImage only from the person's own
    // applications folder; an icon, an image by its type, only from the
    // person's icon folders or beside the AppImage. Either is a plain file
    // there: never a folder, never a link, nor a file reached through a
    // linked folder, the icon or applications folder itself included.
    static bool isRemovableCompanion(const AppLeftover& companion, const InstalledApp& app, const LeftoverPlaces& places);

    // Whether the item was found by the id's last dotted part alone, which
    // another program may go by too: it is shown, never chosen beforehand.
    static bool isLastPartMatch(const InstalledApp& app, const AppLeftover& item);

    // The app itself when it is still there, what goes with it, then the
    // places that exist, then the further autostart entries and the user
    // units; each only when
    // `isAllowed` accepts it and it is none of this program's own folders.
    static QList<AppLeftover> scan(const InstalledApp& app, const LeftoverPlaces& places,
        const LeftoverClaims& claims = {}, const PathRule& isAllowed = {});
};

} // namespace Features::Uninstaller
