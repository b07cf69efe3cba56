#include "Features/Uninstaller/LeftoverScanner.h"

#include <QDirIterator>
#include <QFileInfo>

namespace Features::Uninstaller {

namespace {

// Folders the desktop itself keeps inside the data and config homes: an app
// named like one of them must not claim the whole folder.
bool isDesktopFolderName(const QString& name)
{
    static const QSet<QString> desktopFolders{QStringLiteral("applications"), QStringLiteral("autostart"),
        QStringLiteral("icons"), QStringLiteral("Trash"), QStringLiteral("flatpak"), QStringLiteral("mime"),
        QStringLiteral("systemd")};
    return desktopFolders.contains(name);
}

void addNameOnce(QStringList& names, const QString& name)
{
    for (const QString& spelling : {name, name.toLower()}) {
        if (LeftoverScanner::isUsableName(spelling) && !isDesktopFolderName(spelling) && !names.contains(spelling))
            names.append(spelling);
    }
}

QString lastDottedPart(const QString& bundleID)
{
    const qsizetype dot = bundleID.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : bundleID.mid(dot + 1);
}

// Plain existence: a symbolic link counts only when its target exists.
bool leftoverExists(const QString& path)
{
    return QFileInfo::exists(path);
}

} // namespace

bool LeftoverScanner::isUsableName(const QString& name)
{
    return name.size() >= 3 && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'))
        && !name.contains(QStringLiteral(".."));
}

QStringList LeftoverScanner::names(const InstalledApp& app)
{
    QStringList names;
    if (!isUsableName(app.bundleID))
        return names;
    addNameOnce(names, app.bundleID);
    addNameOnce(names, lastDottedPart(app.bundleID));
    addNameOnce(names, app.windowClass);
    addNameOnce(names, app.program);
    return names;
}

QSet<QString> LeftoverScanner::sharedNames(const QList<InstalledApp>& apps)
{
    QHash<QString, QString> firstOwner;
    QSet<QString> shared;
    for (const InstalledApp& app : apps) {
        for (const QString& name : names(app)) {
            const auto owner = firstOwner.constFind(name);
            if (owner == firstOwner.cend())
                firstOwner.insert(name, app.bundleID);
            else if (*owner != app.bundleID)
                shared.insert(name);
        }
    }
    return shared;
}

QList<std::pair<QString, AppLeftover::Kind>> LeftoverScanner::candidatePaths(
    const InstalledApp& app, const LeftoverPlaces& places, const QSet<QString>& sharedNames)
{
    QList<std::pair<QString, AppLeftover::Kind>> candidates;
    if (!isUsableName(app.bundleID))
        return candidates;
    QStringList ownNames = names(app);
    ownNames.removeIf([&sharedNames](const QString& name) { return sharedNames.contains(name); });
    const auto byName = [&](const QString& folder, AppLeftover::Kind kind) {
        for (const QString& name : std::as_const(ownNames))
            candidates.append({folder + QLatin1Char('/') + name, kind});
    };
    const bool idIsOwn = !sharedNames.contains(app.bundleID);
    byName(places.dataHome, AppLeftover::Kind::support);
    byName(places.cacheHome, AppLeftover::Kind::cache);
    byName(places.configHome, AppLeftover::Kind::preferences);
    if (idIsOwn)
        candidates.append({places.home + QStringLiteral("/.var/app/") + app.bundleID, AppLeftover::Kind::container});
    byName(places.home + QStringLiteral("/snap"), AppLeftover::Kind::container);
    byName(places.stateHome, AppLeftover::Kind::savedState);
    if (idIsOwn) {
        candidates.append({places.configHome + QStringLiteral("/autostart/") + app.bundleID + QStringLiteral(".desktop"),
            AppLeftover::Kind::launchAgent});
    }
    return candidates;
}

QList<AppLeftover> LeftoverScanner::launchAgents(const QString& bundleID, const LeftoverPlaces& places)
{
    QList<AppLeftover> agents;
    if (!isUsableName(bundleID) || !bundleID.contains(QLatin1Char('.')))
        return agents;
    const QString prefix = bundleID + QLatin1Char('.');
    QDirIterator entries(places.configHome + QStringLiteral("/autostart"),
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString fileName = entries.fileName();
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        const QString name = dot <= 0 ? fileName : fileName.left(dot);
        if (name != bundleID && name.startsWith(prefix))
            agents.append(AppLeftover::at(path, AppLeftover::Kind::launchAgent));
    }
    return agents;
}

QList<AppLeftover> LeftoverScanner::scan(
    const InstalledApp& app, const LeftoverPlaces& places, const QSet<QString>& sharedNames, const PathRule& isAllowed)
{
    QList<AppLeftover> items;
    if (!app.path.isEmpty() && leftoverExists(app.path))
        items.append(AppLeftover::at(app.path, AppLeftover::Kind::application));
    QSet<QString> seen;
    const auto offer = [&](const AppLeftover& item) {
        if (seen.contains(item.id) || (isAllowed && !isAllowed(item.path)))
            return;
        seen.insert(item.id);
        items.append(item);
    };
    for (const auto& [path, kind] : candidatePaths(app, places, sharedNames)) {
        if (leftoverExists(path))
            offer(AppLeftover::at(path, kind));
    }
    if (!sharedNames.contains(app.bundleID)) {
        for (const AppLeftover& agent : launchAgents(app.bundleID, places))
            offer(agent);
    }
    return items;
}

} // namespace Features::Uninstaller
