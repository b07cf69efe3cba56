#include "Features/Uninstaller/AppRemovalTracker.h"

#include <QDir>

namespace Features::Uninstaller {

namespace {

const QString& trashAppImageSuffix()
{
    static const QString suffix = QStringLiteral(".AppImage");
    return suffix;
}

} // namespace

AppRemovalTracker::AppRemovalTracker(QString trash, QList<Folder> folders, Identify identify)
    : m_trash(std::move(trash))
    , m_folders(std::move(folders))
    , m_identify(std::move(identify))
{
}

std::optional<QSet<QString>> AppRemovalTracker::namesIn(const QString& folder, const QString& suffix)
{
    const QDir listing(folder);
    if (!listing.exists() || !listing.isReadable())
        return std::nullopt;
    const QStringList entries = listing.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QSet<QString> names;
    for (const QString& name : entries) {
        if (name.endsWith(suffix, Qt::CaseSensitive) && name.size() > suffix.size())
            names.insert(name);
    }
    return names;
}

std::pair<QSet<QString>, QSet<QString>> AppRemovalTracker::changes(const QSet<QString>& before, const QSet<QString>& after)
{
    return {after - before, before - after};
}

QHash<QString, AppRemovalTracker::Identity> AppRemovalTracker::identities(const QString& folder, const QSet<QString>& names) const
{
    QHash<QString, Identity> found;
    for (const QString& name : names) {
        if (const auto identity = m_identify(folder + QLatin1Char('/') + name))
            found.insert(name, *identity);
    }
    return found;
}

void AppRemovalTracker::start()
{
    m_known.clear();
    const auto trash = namesIn(m_trash, trashAppImageSuffix());
    m_canReadTrash = trash.has_value();
    if (trash)
        m_trashContents = *trash;
    for (const Folder& folder : m_folders) {
        if (const auto names = namesIn(folder.path, folder.suffix))
            m_known.insert(folder.path, identities(folder.path, *names));
    }
}

QStringList AppRemovalTracker::trackedFolders() const
{
    QStringList tracked;
    if (m_canReadTrash)
        tracked.append(m_trash);
    for (const Folder& folder : m_folders) {
        if (m_known.contains(folder.path))
            tracked.append(folder.path);
    }
    return tracked;
}

void AppRemovalTracker::checkTrash(QList<RemovedApp>& found)
{
    const auto now = namesIn(m_trash, trashAppImageSuffix());
    if (!now)
        return;
    // Emptying the Trash or putting an item back says nothing.
    for (const QString& name : changes(m_trashContents, *now).first) {
        const QString path = m_trash + QLatin1Char('/') + name;
        if (const auto identity = m_identify(path))
            found.append({identity->name, identity->id, path});
    }
    m_trashContents = *now;
}

void AppRemovalTracker::checkFolder(const Folder& folder, QList<RemovedApp>& found)
{
    const auto earlier = m_known.constFind(folder.path);
    if (earlier == m_known.cend())
        return;
    const auto now = namesIn(folder.path, folder.suffix);
    if (!now)
        return;
    const QList<QString> earlierNames = earlier->keys();
    const auto [arrived, departed] = changes(QSet<QString>(earlierNames.cbegin(), earlierNames.cend()), *now);
    QHash<QString, Identity> kept;
    for (auto each = earlier->cbegin(); each != earlier->cend(); ++each) {
        if (departed.contains(each.key()))
            found.append({each->name, each->id, folder.path + QLatin1Char('/') + each.key()});
        else
            kept.insert(each.key(), *each);
    }
    // A name whose identity could not be read counts as arriving each time,
    // so it is tried again.
    kept.insert(identities(folder.path, arrived));
    m_known.insert(folder.path, kept);
}

QList<RemovedApp> AppRemovalTracker::check(const QDateTime& now)
{
    QList<RemovedApp> found;
    if (m_canReadTrash)
        checkTrash(found);
    for (const Folder& folder : m_folders)
        checkFolder(folder, found);
    m_reported.removeIf([&now](const auto& each) { return each.value().secsTo(now) >= reportQuietSeconds; });
    QList<RemovedApp> reports;
    for (const RemovedApp& app : found) {
        if (m_reported.contains(app.desktopID))
            continue;
        m_reported.insert(app.desktopID, now);
        reports.append(app);
    }
    return reports;
}

} // namespace Features::Uninstaller
