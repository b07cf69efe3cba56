#include "Features/Storage/Stage/CleanupStage.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"
#include "Platform/Storage/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sys/stat.h>

namespace Features::Storage {

namespace {

// Paths go to the log at debug level only, the home folder as "~".
QString pathForLog(const QString& path, const QString& home)
{
    if (!home.isEmpty() && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.mid(home.size());
    return path;
}

bool somethingIsAt(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString lastComponent(const QString& path)
{
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

bool isAtOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + u'/');
}

} // namespace

CleanupStage::CleanupStage(CleanupRules rules, QObject* parent)
    : CleanupStage(std::move(rules), Environment{}, parent)
{
}

CleanupStage::CleanupStage(CleanupRules rules, Environment environment, QObject* parent)
    : QObject(parent)
    , m_rules(std::move(rules))
    , m_environment(std::move(environment))
{
    if (!m_environment.now)
        m_environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    loadHistory();
}

CleanupStage::~CleanupStage() = default;

CleanupStage::Environment CleanupStage::personalEnvironment(Platform::Trash& trash, Core::DiskActivityLog& activityLog,
                                                            std::function<void(const QSet<QString>&)> forget)
{
    const HomePlaces places = HomePlaces::current();
    QStringList models;
    for (const ReclaimableItem& item : ReclaimableCatalogue::all(places)) {
        if (ReclaimableCatalogue::isAiModelPlace(item))
            models.append(item.path);
    }
    return {&trash, QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("cleanup-history.json")),
        &activityLog,
        {places.cache, places.home + QStringLiteral("/Library/Caches"), places.home + QStringLiteral("/Library/Logs")}, models,
        std::move(forget), {}};
}

bool CleanupStage::stage(const StagedItem& item)
{
    if (!m_rules.isAllowed(item.path)) {
        Base::Log::storage().debug("Refused to stage {}: outside what may be removed",
                                   Base::pub(pathForLog(item.path, m_rules.home())));
        return false;
    }
    if (!contains(item.path)) {
        m_items.append(item);
        emit itemsChanged();
    }
    return true;
}

void CleanupStage::unstage(const QString& path)
{
    const qsizetype removed = m_items.removeIf([&path](const StagedItem& item) { return item.path == path; });
    if (removed > 0)
        emit itemsChanged();
    if (m_items.isEmpty())
        setFailures({});
}

bool CleanupStage::contains(const QString& path) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&path](const StagedItem& item) { return item.path == path; });
}

void CleanupStage::clear()
{
    setItems({});
    setFailures({});
    setLeftBehind(0);
}

qint64 CleanupStage::total() const
{
    qint64 total = 0;
    for (const StagedItem& item : m_items)
        total += item.bytes.value_or(0);
    return total;
}

void CleanupStage::setItems(QList<StagedItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

void CleanupStage::setFailures(QStringList failures)
{
    if (failures == m_failures)
        return;
    m_failures = std::move(failures);
    emit failuresChanged();
}

void CleanupStage::addFailures(const QStringList& names)
{
    setFailures(m_failures + names);
}

void CleanupStage::setLeftBehind(int leftBehind)
{
    if (leftBehind == m_leftBehind)
        return;
    m_leftBehind = leftBehind;
    emit leftBehindChanged();
}

void CleanupStage::setHistory(CleanupHistory history)
{
    if (history == m_history)
        return;
    m_history = std::move(history);
    emit historyChanged();
}

// Moving to the Trash.

bool CleanupStage::passesAsItselfAndResolved(const QString& path, QString* folder, QString* name) const
{
    *name = lastComponent(path);
    *folder = CleanupRules::resolved(QFileInfo(QDir::cleanPath(path)).path());
    if (name->isEmpty() || *name == QLatin1String(".."))
        return false;
    // The entry itself, as it is moved, and what it leads to must both pass:
    // a link to the home folder's contents from elsewhere is not moved.
    const QString itself = (*folder == QLatin1String("/") ? QString() : *folder) + u'/' + *name;
    return (m_rules.isAllowedInsideHome(itself) || m_rules.isAllowedOnAVolume(itself)) && m_rules.isAllowed(path);
}

Base::Result<QString> CleanupStage::moveToTrash(const QString& path) const
{
    QString folder;
    QString name;
    if (!passesAsItselfAndResolved(path, &folder, &name))
        return Base::failure(QStringLiteral("Outside what may be removed."));
    if (!m_environment.trash)
        return Base::failure(QStringLiteral("There is no Trash."));
    return m_environment.trash->moveToTrash(folder, name);
}

bool CleanupStage::isEmptiedNotMoved(const QString& path) const
{
    const QString resolvedPath = CleanupRules::resolved(path);
    return std::any_of(m_environment.emptiedNotMoved.cbegin(), m_environment.emptiedNotMoved.cend(),
                       [&resolvedPath](const QString& root) { return CleanupRules::resolved(root) == resolvedPath; });
}

CleanupStage::Emptying CleanupStage::trashContents(const QString& root) const
{
    const QDir folder(root);
    if (!folder.exists() || !folder.isReadable())
        return {{}, 1};
    Emptying emptying;
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        const bool holdsAModel = std::any_of(m_environment.keptWhenEmptying.cbegin(), m_environment.keptWhenEmptying.cend(),
                                             [&path](const QString& kept) { return isAtOrInside(kept, path); });
        if (holdsAModel)
            continue;
        const auto trashed = moveToTrash(path);
        if (trashed)
            emptying.trashed.append({path, *trashed, std::nullopt});
        else
            ++emptying.leftBehind;
    }
    return emptying;
}

void CleanupStage::moveAllToTrash()
{
    QList<StagedItem> handled;
    QStringList failureNames;
    QList<TrashedItem> trashed;
    int leftBehind = 0;
    qint64 bytes = 0;
    for (const StagedItem& item : std::as_const(m_items)) {
        if (!m_rules.isAllowed(item.path)) {
            failureNames.append(lastComponent(item.path));
            continue;
        }
        if (isEmptiedNotMoved(item.path)) {
            const Emptying emptying = trashContents(item.path);
            trashed += emptying.trashed;
            leftBehind += emptying.leftBehind;
            if (emptying.trashed.isEmpty() && emptying.leftBehind > 0) {
                failureNames.append(lastComponent(item.path));
                continue;
            }
            handled.append(item);
            if (emptying.leftBehind == 0)
                bytes += item.bytes.value_or(0);
            continue;
        }
        const auto moved = moveToTrash(item.path);
        if (!moved) {
            failureNames.append(lastComponent(item.path));
            Base::Log::storage().debug("Could not trash {}: {}", Base::pub(pathForLog(item.path, m_rules.home())),
                                       Base::pub(moved.error()));
            continue;
        }
        handled.append(item);
        bytes += item.bytes.value_or(0);
        trashed.append({item.path, *moved, item.bytes});
    }
    setLeftBehind(leftBehind);
    QList<StagedItem> remaining = m_items;
    remaining.removeIf([&handled](const StagedItem& item) { return handled.contains(item); });
    setItems(remaining);
    setFailures(failureNames);
    CleanupHistory history = m_history;
    history.record(trashed, bytes, m_environment.now());
    setHistory(history);
    saveHistory();
    if (m_environment.activityLog) {
        m_environment.activityLog->record({QUuid::createUuid(), m_environment.now(), Core::DiskActivityEvent::Kind::cleanup, bytes,
            handled.size(), summary(handled), std::nullopt});
    }
    if (m_environment.forget) {
        QSet<QString> paths;
        for (const StagedItem& item : std::as_const(handled))
            paths.insert(item.path);
        m_environment.forget(paths);
    }
    Base::Log::storage().notice("Trashed {} staged item(s), {} failed", Base::pub(handled.size()), Base::pub(failureNames.size()));
}

QList<TrashedItem> CleanupStage::restorable() const
{
    return m_history.restorable(&somethingIsAt);
}

void CleanupStage::putBack()
{
    int restored = 0;
    QStringList failed;
    for (const TrashedItem& item : restorable()) {
        // The history is a file anyone of ours could have altered: the place
        // must be one we may write to, and the Trash checks its own side.
        QString folder;
        QString name;
        const bool allowed = passesAsItselfAndResolved(item.original, &folder, &name);
        const auto back = allowed && m_environment.trash ? m_environment.trash->putBack(item.trashed, folder, name)
                                                         : Base::Result<void>(Base::failure(QString()));
        if (back)
            ++restored;
        else
            failed.append(lastComponent(item.original));
    }
    CleanupHistory history = m_history;
    if (restorable().isEmpty())
        history.lastCleanup.clear();
    setHistory(history);
    saveHistory();
    setFailures(failed);
    Base::Log::storage().notice("Put back {} item(s), {} could not go back", Base::pub(restored), Base::pub(failed.size()));
}

QString CleanupStage::summary(const QList<StagedItem>& items)
{
    QStringList categories;
    for (const StagedItem& item : items) {
        if (item.category && !categories.contains(*item.category))
            categories.append(*item.category);
    }
    if (categories.isEmpty())
        return items.size() == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(items.size());
    QString text = categories.mid(0, 3).join(QStringLiteral(", "));
    if (categories.size() > 3)
        text += QStringLiteral(" and %1 more").arg(categories.size() - 3);
    return text;
}

// The history file.

void CleanupStage::loadHistory()
{
    if (m_environment.historyPath.isEmpty())
        return;
    // Put-back records of a year of cleanups fit many times over.
    constexpr qsizetype largestHistory = 16 * 1024 * 1024;
    m_historyFile = std::make_unique<Base::StoreFile>(m_environment.historyPath, largestHistory, Base::Log::storage(),
                                                      "Cleanup history unreadable: {}");
    const std::optional<QByteArray> bytes = m_historyFile->read();
    if (!bytes)
        return;
    auto decoded = CleanupHistory::decode(*bytes);
    if (decoded) {
        m_history = std::move(decoded).value();
        return;
    }
    // Its put-back records may still matter: never let the next save replace it.
    m_historyFile->keepAside(decoded.error());
}

void CleanupStage::saveHistory() const
{
    if (!m_historyFile)
        return;
    const auto written = m_historyFile->write(m_history.encode());
    if (!written)
        Base::Log::storage().error("Could not save the cleanup history: {}", Base::pub(written.error()));
}

} // namespace Features::Storage
