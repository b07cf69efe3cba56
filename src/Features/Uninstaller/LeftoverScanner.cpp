#include "Features/Uninstaller/LeftoverScanner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <sys/stat.h>

#include <algorithm>

namespace Features::Uninstaller {

namespace {

// An app named like one of the desktop's own folders must not claim it.
void addNameOnce(QStringList& names, const QString& name)
{
    for (const QString& spelling : {name, name.toLower()}) {
        if (LeftoverScanner::isUsableName(spelling) && !LeftoverClaims::isDesktopName(spelling) && !names.contains(spelling))
            names.append(spelling);
    }
}

// The id, the window class and the program: every name but the id's last part.
QStringList fullNames(const InstalledApp& app)
{
    QStringList names;
    addNameOnce(names, app.desktopID);
    addNameOnce(names, app.windowClass);
    addNameOnce(names, app.program);
    return names;
}

QString lastDottedPart(const QString& desktopID)
{
    const qsizetype dot = desktopID.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : desktopID.mid(dot + 1);
}

// Plain existence: a symbolic link counts only when its target exists.
bool leftoverExists(const QString& path)
{
    return QFileInfo::exists(path);
}

// A file of its own, not a folder nor a link to something elsewhere.
bool isRegularFileItself(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// The unit types a person's own unit folder holds files of.
const QStringList& leftoverUnitTypes()
{
    static const QStringList types{QStringLiteral(".service"), QStringLiteral(".socket"), QStringLiteral(".timer"),
        QStringLiteral(".path"), QStringLiteral(".target"), QStringLiteral(".mount"), QStringLiteral(".automount"),
        QStringLiteral(".slice")};
    return types;
}

// Below `folder` as written, with no link from the folder itself down to the
// item: a linked ~/.icons (to ~/Documents) must not offer what lies there.
bool companionLiesUnder(const QString& path, const QString& folder)
{
    const QString root = QDir::cleanPath(folder);
    const QString item = QDir::cleanPath(path);
    if (!item.startsWith(root + QLatin1Char('/')))
        return false;
    // The folder, each folder below it, then the item itself.
    for (qsizetype end = root.size();; end = item.indexOf(QLatin1Char('/'), end + 1)) {
        struct stat status {};
        const QString step = end < 0 ? item : item.left(end);
        if (::lstat(QFile::encodeName(step).constData(), &status) != 0 || S_ISLNK(status.st_mode))
            return false;
        if (end < 0)
            return true;
    }
}

// An icon by what the file is, not only by where it lies.
bool isImageFile(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path).name().startsWith(QStringLiteral("image/"));
}

bool companionLiesBeside(const QString& canonicalPath, const QString& file)
{
    const QString folder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(canonicalPath).path() == folder;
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
    if (!isUsableName(app.desktopID))
        return names;
    addNameOnce(names, app.desktopID);
    addNameOnce(names, lastDottedPart(app.desktopID));
    addNameOnce(names, app.windowClass);
    addNameOnce(names, app.program);
    return names;
}

LeftoverClaims LeftoverScanner::claims(const QList<InstalledApp>& apps, const QStringList& ownFolders)
{
    LeftoverClaims::Owners owners;
    for (const InstalledApp& app : apps) {
        for (const QString& name : names(app))
            owners[name].insert(app.desktopID);
    }
    return LeftoverClaims(std::move(owners), ownFolders);
}

QList<std::pair<QString, AppLeftover::Kind>> LeftoverScanner::candidatePaths(
    const InstalledApp& app, const LeftoverPlaces& places, const LeftoverClaims& claims)
{
    QList<std::pair<QString, AppLeftover::Kind>> candidates;
    if (!isUsableName(app.desktopID))
        return candidates;
    QStringList ownNames = names(app);
    ownNames.removeIf([&](const QString& name) { return claims.isClaimedByAnother(name, app.desktopID); });
    const auto byName = [&](const QString& folder, AppLeftover::Kind kind) {
        for (const QString& name : std::as_const(ownNames))
            candidates.append({folder + QLatin1Char('/') + name, kind});
    };
    const bool idIsOwn = !claims.isClaimedByAnother(app.desktopID, app.desktopID);
    byName(places.dataHome, AppLeftover::Kind::support);
    byName(places.cacheHome, AppLeftover::Kind::cache);
    byName(places.configHome, AppLeftover::Kind::preferences);
    if (idIsOwn)
        candidates.append({places.home + QStringLiteral("/.var/app/") + app.desktopID, AppLeftover::Kind::container});
    byName(places.home + QStringLiteral("/snap"), AppLeftover::Kind::container);
    byName(places.stateHome, AppLeftover::Kind::savedState);
    if (idIsOwn) {
        candidates.append({places.configHome + QStringLiteral("/autostart/") + app.desktopID + QStringLiteral(".desktop"),
            AppLeftover::Kind::launchAgent});
    }
    return candidates;
}

QList<AppLeftover> LeftoverScanner::launchAgents(const QString& desktopID, const LeftoverPlaces& places)
{
    QList<AppLeftover> agents;
    if (!isUsableName(desktopID) || !desktopID.contains(QLatin1Char('.')))
        return agents;
    const QString prefix = desktopID + QLatin1Char('.');
    QDirIterator entries(places.configHome + QStringLiteral("/autostart"),
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString fileName = entries.fileName();
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        const QString name = dot <= 0 ? fileName : fileName.left(dot);
        if (name != desktopID && name.startsWith(prefix))
            agents.append(AppLeftover::at(path, AppLeftover::Kind::launchAgent));
    }
    return agents;
}

QString LeftoverScanner::unitName(const QString& fileName)
{
    for (const QString& type : leftoverUnitTypes()) {
        if (fileName.endsWith(type) && fileName.size() > type.size()) {
            QString name = fileName.chopped(type.size());
            if (name.endsWith(QLatin1Char('@')))
                name.chop(1);
            return name;
        }
    }
    return {};
}

QList<AppLeftover> LeftoverScanner::userUnits(const InstalledApp& app, const LeftoverPlaces& places, const LeftoverClaims& claims)
{
    QList<AppLeftover> units;
    if (!isUsableName(app.desktopID))
        return units;
    QStringList ownNames = names(app);
    ownNames.removeIf([&](const QString& name) { return claims.isClaimedByAnother(name, app.desktopID); });
    // As for autostart entries: a plain name would claim others by its prefix.
    const bool furtherUnits = app.desktopID.contains(QLatin1Char('.')) && !claims.isClaimedByAnother(app.desktopID, app.desktopID);
    const QString prefix = app.desktopID + QLatin1Char('.');
    QDirIterator entries(places.configHome + QStringLiteral("/systemd/user"), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = unitName(entries.fileName());
        if (name.isEmpty() || !isRegularFileItself(path))
            continue;
        if (ownNames.contains(name) || (furtherUnits && name.startsWith(prefix)))
            units.append(AppLeftover::at(path, AppLeftover::Kind::launchAgent));
    }
    std::sort(units.begin(), units.end(), [](const AppLeftover& a, const AppLeftover& b) { return a.path < b.path; });
    return units;
}

bool LeftoverScanner::isRemovableCompanion(const AppLeftover& companion, const InstalledApp& app, const LeftoverPlaces& places)
{
    if (!isRegularFileItself(companion.path))
        return false;
    switch (companion.kind) {
    case AppLeftover::Kind::menuEntry:
        return companionLiesUnder(companion.path, places.dataHome + QStringLiteral("/applications"));
    case AppLeftover::Kind::icon:
        if (!isImageFile(companion.path))
            return false;
        return companionLiesUnder(companion.path, places.dataHome + QStringLiteral("/icons"))
            || companionLiesUnder(companion.path, places.home + QStringLiteral("/.icons"))
            // Resolved, so a linked folder on the way cannot lead elsewhere.
            || (app.owner == AppOwner::appImage
                && companionLiesBeside(QFileInfo(companion.path).canonicalFilePath(), app.path));
    default:
        return false;
    }
}

bool LeftoverScanner::isLastPartMatch(const InstalledApp& app, const AppLeftover& item)
{
    if (AppLeftover::goesWithApp(item.kind) || !isUsableName(app.desktopID))
        return false;
    QStringList lastPart;
    addNameOnce(lastPart, lastDottedPart(app.desktopID));
    const QString fileName = QFileInfo(item.path).fileName();
    const QString unit = item.kind == AppLeftover::Kind::launchAgent ? unitName(fileName) : QString();
    const QString name = unit.isEmpty() ? fileName : unit;
    return lastPart.contains(name) && !fullNames(app).contains(name);
}

QList<AppLeftover> LeftoverScanner::scan(
    const InstalledApp& app, const LeftoverPlaces& places, const LeftoverClaims& claims, const PathRule& isAllowed)
{
    QList<AppLeftover> items;
    if (!app.path.isEmpty() && leftoverExists(app.path))
        items.append(AppLeftover::at(app.path, AppLeftover::Kind::application));
    QSet<QString> seen;
    const auto offer = [&](const AppLeftover& item) {
        if (seen.contains(item.id) || (isAllowed && !isAllowed(item.path)) || claims.touchesOwnFolder(item.path))
            return;
        seen.insert(item.id);
        items.append(item);
    };
    for (const AppLeftover& companion : app.companions) {
        if (isRemovableCompanion(companion, app, places))
            offer(companion);
    }
    for (const auto& [path, kind] : candidatePaths(app, places, claims)) {
        if (leftoverExists(path))
            offer(AppLeftover::at(path, kind));
    }
    if (!claims.isClaimedByAnother(app.desktopID, app.desktopID)) {
        for (const AppLeftover& agent : launchAgents(app.desktopID, places))
            offer(agent);
    }
    for (const AppLeftover& unit : userUnits(app, places, claims))
        offer(unit);
    return items;
}

} // namespace Features::Uninstaller
