#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"
#include "Features/Uninstaller/LeftoverPlaces.h"

#include <QList>
#include <QSet>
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

    // Names that apps of different ids both go by: neither may claim them.
    static QSet<QString> sharedNames(const QList<InstalledApp>& apps);

    // Every place the app's items could be, in kind order, whether or not
    // they exist. Nothing when the id is not usable.
    static QList<std::pair<QString, AppLeftover::Kind>> candidatePaths(
        const InstalledApp& app, const LeftoverPlaces& places, const QSet<QString>& sharedNames = {});

    // Further autostart entries "<id>.<anything>"; only for ids with a dot,
    // as a plain name would claim other apps' entries by its prefix.
    static QList<AppLeftover> launchAgents(const QString& bundleID, const LeftoverPlaces& places);

    // The app itself when it is still there, then the places that exist and
    // that `isAllowed` accepts, then the further autostart entries.
    static QList<AppLeftover> scan(const InstalledApp& app, const LeftoverPlaces& places,
        const QSet<QString>& sharedNames = {}, const PathRule& isAllowed = {});
};

} // namespace Features::Uninstaller
