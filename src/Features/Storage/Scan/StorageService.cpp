#include "Features/Storage/Scan/StorageService.h"

#include "Base/Files/DirectorySizer.h"
#include "Base/Log/Log.h"
#include "Base/Text/ByteFormatting.h"
#include "Base/Threads/CancellationFlag.h"
#include "Base/Threads/IdleThreads.h"
#include "Base/Threads/ParallelEach.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Cleanup/DiskCategories.h"
#include "Features/Storage/Duplicates/DuplicateScanner.h"
#include "Features/Storage/Scan/AppRegistry.h"
#include "Features/Storage/Scan/DiskVolumeSpace.h"
#include "Features/Storage/Scan/DownloadScanner.h"
#include "Features/Storage/Scan/OrphanScanner.h"
#include "Features/Storage/Scan/ProjectArtifactScanner.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"
#include "Features/Storage/Scan/StorageWalkOptions.h"
#include "Platform/Storage/VolumeInfo.h"
#include "Features/Storage/Scan/AppRegistry.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Platform/Storage/BlockDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>

#include <sys/stat.h>

namespace Features::Storage {

namespace {

QString sizeForLog(qint64 bytes)
{
    return Base::ByteFormatting::size(bytes > 0 ? quint64(bytes) : 0);
}

struct PlaceMeasurement {
    std::optional<qint64> bytes;
    std::optional<qint64> files;
    qint64 skipped = 0;
};

// The place's size without the places inside it that are measured apart.
PlaceMeasurement measurePlace(const QString& path, const QStringList& apart, QThreadPool& pool,
                              const std::function<bool()>& isCancelled)
{
    const auto whole = Base::DirectorySizer::measure(path, isCancelled, storageWalkOptions(&pool));
    if (!whole)
        return {};
    qint64 bytes = whole->bytes;
    qint64 files = whole->files;
    for (const QString& inside : apart) {
        const auto part = Base::DirectorySizer::measure(inside, isCancelled, storageWalkOptions(&pool));
        if (part) {
            bytes -= part->bytes;
            files -= part->files;
        }
    }
    return {std::max<qint64>(0, bytes), std::max<qint64>(0, files), whole->skipped};
}

// One reader for a spinning disk, where reads side by side would only seek.
int readersFor(const QString& root, Platform::BlockDevices* drives)
{
    struct stat status {};
    if (!drives || ::stat(QFile::encodeName(root).constData(), &status) != 0)
        return 0;
    return drives->isRotational(quint64(status.st_dev)).value_or(false) ? 1 : 0;
}

} // namespace

StorageService::StorageService(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_pool(std::make_unique<QThreadPool>())
    , m_cancelled(std::make_shared<Base::CancellationFlag>())
    , m_applicationsCancelled(std::make_shared<Base::CancellationFlag>())
{
    m_pool->setObjectName(QStringLiteral("com.tessary.app.storage.scan"));
    Base::giveBackIdleThreads(*m_pool);
    if (!m_environment.now)
        m_environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    for (const ReclaimableItem& item : ReclaimableCatalogue::all(m_environment.places)) {
        if (QFileInfo::exists(item.path))
            m_items.append(item);
    }
    m_snapshots = m_environment.snapshotStore.load();
    m_largeFileRoot = m_environment.places.home;
}

StorageService::~StorageService()
{
    m_cancelled->set();
    m_applicationsCancelled->set();
    m_pool->waitForDone();
}

StorageService::Environment StorageService::systemEnvironment(Core::DiskActivityLog& activityLog, const Platform::VolumeInfo& volumes,
                                                               const AppRegistry& registry,
                                                               const Platform::CloneProbe& clones,
                                                               Platform::BlockDevices& drives)
{
    const HomePlaces places = HomePlaces::current();
    return {places, DownloadScanner::downloadsFolder(), defaultApplicationsFolders(places), SnapshotStore(),
        &activityLog, &volumes, &registry, {}, &clones, &drives};
}

QStringList StorageService::defaultApplicationsFolders(const HomePlaces& places)
{
    return {QStringLiteral("/opt"), QStringLiteral("/var/lib/flatpak/app"), places.data + QStringLiteral("/flatpak/app"),
        places.home + QStringLiteral("/Applications")};
}

void StorageService::waitForBackgroundWork()
{
    m_pool->waitForDone();
}

void StorageService::post(Work work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

qint64 StorageService::reclaimableTotal() const
{
    qint64 total = 0;
    for (const ReclaimableItem& item : m_items)
        total += item.bytes.value_or(0);
    return total;
}

qint64 StorageService::artifactTotal() const
{
    qint64 total = 0;
    for (const ProjectArtifact& artifact : m_artifacts)
        total += artifact.bytes;
    return total;
}

std::optional<QDateTime> StorageService::previousSnapshotDate() const
{
    if (m_snapshots.size() < 2)
        return std::nullopt;
    return m_snapshots.at(m_snapshots.size() - 2).takenAt;
}

QList<StorageChange> StorageService::changesSinceLastSnapshot() const
{
    if (m_snapshots.size() < 2)
        return {};
    QHash<QString, QString> names;
    for (const ReclaimableItem& item : m_items) {
        if (!names.contains(item.path))
            names.insert(item.path, item.tool + u' ' + item.name);
    }
    return StorageSnapshot::changes(m_snapshots.at(m_snapshots.size() - 2), m_snapshots.last(), names);
}

std::optional<StorageService::Step> StorageService::startStep(const std::optional<QString>& progressText)
{
    if (m_isScanning)
        return std::nullopt;
    ++m_generation;
    m_cancelled = std::make_shared<Base::CancellationFlag>();
    m_isScanning = true;
    if (progressText)
        m_progress = progressText;
    return Step{m_generation, m_cancelled};
}

void StorageService::deliverStep()
{
    m_isScanning = false;
    m_progress.reset();
}

// Caches and logs.

void StorageService::scan()
{
    const auto step = startStep(std::nullopt);
    if (!step)
        return;
    m_items.clear();
    const QList<ReclaimableItem> catalogue = ReclaimableCatalogue::all(m_environment.places);
    for (const ReclaimableItem& item : catalogue) {
        if (QFileInfo::exists(item.path))
            m_items.append(item);
    }
    m_scanned = 0;
    m_skipped = 0;
    m_waitingMeasurements = int(m_items.size());
    emit stateChanged();
    if (m_items.isEmpty()) {
        post([this, generation = step->generation] { finishScan(generation); });
        return;
    }
    for (const ReclaimableItem& item : std::as_const(m_items)) {
        const QStringList apart = ReclaimableCatalogue::placesMeasuredApart(item, catalogue);
        QThreadPool* pool = m_pool.get();
        pool->start([this, pool, id = item.id, path = item.path, apart, generation = step->generation, flag = step->flag] {
            const PlaceMeasurement measured = measurePlace(path, apart, *pool, Base::CancellationFlag::question(flag));
            post([this, id, measured, generation] {
                if (isCurrent(generation))
                    m_skipped += measured.skipped;
                apply(id, measured.bytes, measured.files, generation);
            });
        });
    }
}

// By id, not by position: a cleanup may forget places while the step runs.
void StorageService::apply(const QString& itemId, std::optional<qint64> bytes, std::optional<qint64> files, int generation)
{
    if (!isCurrent(generation))
        return;
    for (ReclaimableItem& item : m_items) {
        if (item.id == itemId && bytes) {
            item.bytes = bytes;
            item.fileCount = files;
            ++m_scanned;
            break;
        }
    }
    emit stateChanged();
    if (--m_waitingMeasurements == 0)
        finishScan(generation);
}

void StorageService::finishScan(int generation)
{
    if (!isCurrent(generation))
        return;
    m_isScanning = false;
    takeSnapshot();
    Base::Log::storage().notice("Scan found {} reclaimable, skipped {} entries that vanished or could not be read",
                                Base::pub(sizeForLog(reclaimableTotal())), Base::pub(m_skipped));
    emit stateChanged();
    advanceScanAll();
}

void StorageService::takeSnapshot()
{
    QMap<QString, qint64> sizes;
    for (const ReclaimableItem& item : std::as_const(m_items)) {
        if (item.bytes)
            sizes.insert(item.path, *item.bytes);
    }
    const QDateTime now = m_environment.now();
    StorageSnapshot candidate{QUuid::createUuid(), now, sizes};
    if (!SnapshotStore::shouldKeep(candidate, m_snapshots, now))
        return;
    m_snapshots.append(candidate);
    if (m_snapshots.size() > SnapshotStore::keptSnapshots)
        m_snapshots = m_snapshots.mid(m_snapshots.size() - SnapshotStore::keptSnapshots);
    m_environment.snapshotStore.save(m_snapshots);
    Base::Log::storage().notice("Kept a storage snapshot of {} locations", Base::pub(sizes.size()));
}

// The full scan.

void StorageService::scanAll()
{
    if (m_isScanning)
        return;
    m_isScanningAll = true;
    m_fullScanStarted = m_environment.now();
    m_pendingSteps = {[this] { scanProjects(); }, [this] { scanDownloads(); }, [this] { scanOrphans(); }};
    measureApplications();
    scan();
    m_progress = QStringLiteral("Measuring caches and logs");
    emit stateChanged();
}

void StorageService::advanceScanAll()
{
    if (!m_isScanningAll)
        return;
    if (!m_pendingSteps.isEmpty()) {
        const Work next = m_pendingSteps.takeFirst();
        next();
        return;
    }
    finishScanAll();
}

void StorageService::finishScanAll()
{
    m_isScanningAll = false;
    const QDateTime now = m_environment.now();
    const double duration = m_fullScanStarted ? double(m_fullScanStarted->msecsTo(now)) / 1000.0 : 0;
    m_fullScanStarted.reset();
    m_lastFullScan = FullScan{now, duration};

    const auto categories = DiskCategories::build({m_items, m_artifacts, m_downloads, m_orphans, m_largeOldFiles},
                                                  m_environment.places.home);
    qint64 count = 0;
    qint64 bytes = 0;
    for (const DiskCategory& category : categories) {
        count += category.candidates.size();
        for (const DiskCandidate& candidate : category.candidates)
            bytes += candidate.bytes;
    }
    const auto volume = m_environment.volumes ? DiskVolumeSpace::read(m_environment.places.home, *m_environment.volumes)
                                              : std::nullopt;
    if (m_environment.activityLog) {
        m_environment.activityLog->record({QUuid::createUuid(), now, Core::DiskActivityEvent::Kind::scan, bytes, count,
            volume ? volume->name : DiskVolumeSpace::unnamedVolumeName(), duration});
    }
    Base::Log::storage().notice("Full scan: {} things, {}, {} s", Base::pub(count), Base::pub(sizeForLog(bytes)),
                                Base::pub(QString::asprintf("%.1f", duration)));
    emit stateChanged();
}

void StorageService::cancelScan()
{
    m_cancelled->set();
    m_isScanning = false;
    m_progress.reset();
    ++m_generation;
    m_isScanningAll = false;
    m_pendingSteps.clear();
    ++m_applicationsGeneration;
    m_applicationsCancelled->set();
    emit stateChanged();
}

// The further steps.

void StorageService::scanProjects()
{
    const auto step = startStep(QStringLiteral("Looking for projects"));
    if (!step)
        return;
    m_artifacts.clear();
    emit stateChanged();
    QThreadPool* pool = m_pool.get();
    pool->start([this, pool, home = m_environment.places.home, generation = step->generation, flag = step->flag] {
        const auto isCancelled = Base::CancellationFlag::question(flag);
        const QList<ProjectArtifact> candidates = ProjectArtifactScanner::discover({home}, isCancelled, pool);
        post([this, generation, count = candidates.size()] {
            if (!isCurrent(generation))
                return;
            m_progress = QStringLiteral("Measuring %1 build directories").arg(count);
            emit stateChanged();
        });
        QList<std::optional<ProjectArtifact>> measured(candidates.size());
        Base::ParallelEach::run(*pool, candidates.size(), [&](qsizetype index) {
            if (flag->isSet())
                return;
            const auto size = Base::DirectorySizer::measure(candidates.at(index).path, isCancelled, storageWalkOptions(pool));
            ProjectArtifact artifact = candidates.at(index);
            artifact.bytes = size ? size->bytes : 0;
            measured[index] = artifact;
        });
        QList<ProjectArtifact> artifacts;
        for (const auto& artifact : measured) {
            if (artifact)
                artifacts.append(*artifact);
        }
        std::stable_sort(artifacts.begin(), artifacts.end(), [](const ProjectArtifact& left, const ProjectArtifact& right) {
            return left.bytes > right.bytes;
        });
        post([this, artifacts, generation] { receiveArtifacts(artifacts, generation); });
    });
}

void StorageService::receiveArtifacts(QList<ProjectArtifact> artifacts, int generation)
{
    if (!isCurrent(generation))
        return;
    m_artifacts = std::move(artifacts);
    deliverStep();
    Base::Log::storage().notice("Found {} build directories, {}", Base::pub(m_artifacts.size()),
                                Base::pub(sizeForLog(artifactTotal())));
    emit stateChanged();
    advanceScanAll();
}

void StorageService::scanDownloads()
{
    const auto step = startStep(QStringLiteral("Looking through Downloads"));
    if (!step)
        return;
    emit stateChanged();
    m_pool->start([this, folder = m_environment.downloadsFolder, now = m_environment.now(), generation = step->generation,
                      flag = step->flag] {
        const auto downloads = DownloadScanner::scan(folder, now, Base::CancellationFlag::question(flag), m_pool.get());
        post([this, downloads, generation] {
            if (!isCurrent(generation))
                return;
            m_downloads = downloads;
            m_downloadsScanned = true;
            deliverStep();
            Base::Log::storage().notice("Found {} downloads worth a look", Base::pub(m_downloads.size()));
            emit stateChanged();
            advanceScanAll();
        });
    });
}

void StorageService::scanOrphans()
{
    const auto step = startStep(QStringLiteral("Looking for files of removed apps"));
    if (!step)
        return;
    emit stateChanged();
    const AppRegistry* registry = m_environment.registry;
    m_pool->start([this, registry, places = OrphanScanner::places(m_environment.places), generation = step->generation,
                      flag = step->flag] {
        // An app running from outside the applications folders is installed too.
        const QSet<QString> installed =
            registry ? registry->installedIdentifiers().unite(registry->runningIdentifiers()) : QSet<QString>();
        const auto isRegistered = [registry](const QString& identifier) {
            return registry && registry->isRegistered(identifier);
        };
        const auto orphans = OrphanScanner::scan(places, installed, isRegistered, Base::CancellationFlag::question(flag),
                                                 m_pool.get());
        post([this, orphans, generation] {
            if (!isCurrent(generation))
                return;
            m_orphans = orphans;
            m_orphansScanned = true;
            deliverStep();
            Base::Log::storage().notice("Found {} files of apps no longer installed", Base::pub(m_orphans.size()));
            emit stateChanged();
            advanceScanAll();
        });
    });
}

void StorageService::measureApplications()
{
    const int generation = ++m_applicationsGeneration;
    m_applicationsCancelled->set();
    m_applicationsCancelled = std::make_shared<Base::CancellationFlag>();
    QThreadPool* pool = m_pool.get();
    pool->start([this, pool, folders = m_environment.applicationsFolders, generation, flag = m_applicationsCancelled] {
        qint64 total = 0;
        for (const QString& folder : folders) {
            const auto measured = Base::DirectorySizer::measure(folder, Base::CancellationFlag::question(flag), storageWalkOptions(pool));
            total += measured ? measured->bytes : 0;
        }
        post([this, total, generation, flag] {
            if (generation != m_applicationsGeneration || flag->isSet())
                return;
            m_applicationsBytes = total;
            emit stateChanged();
        });
    });
}

// Duplicates.

void StorageService::setLargeFileRoot(const QString& folder)
{
    m_largeFileRoot = folder;
    emit stateChanged();
}

qint64 StorageService::duplicateTotal() const
{
    qint64 total = 0;
    for (const DuplicateGroup& group : m_duplicates) {
        if (!group.files.isEmpty())
            total += group.reclaimable(group.files.first().path);
    }
    return total;
}

void StorageService::scanDuplicates()
{
    const auto step = startStep(QStringLiteral("Listing files"));
    if (!step)
        return;
    m_duplicates.clear();
    m_keptCopy.clear();
    emit stateChanged();
    QThreadPool* pool = m_pool.get();
    pool->start([this, pool, root = m_largeFileRoot, clones = m_environment.clones, drives = m_environment.drives,
                    generation = step->generation, flag = step->flag] {
        const auto showProgress = [this, generation](const QString& line) {
            post([this, generation, line] {
                if (!isCurrent(generation))
                    return;
                m_progress = line;
                emit stateChanged();
            });
        };
        const DuplicateScanResult result = DuplicateScanner::scanReport(root, DuplicateScanner::minimumBytes,
            Base::CancellationFlag::question(flag), showProgress, {pool, clones, readersFor(root, drives)});
        post([this, result, generation] { receiveDuplicates(result, generation); });
    });
}

void StorageService::receiveDuplicates(const DuplicateScanResult& result, int generation)
{
    if (!isCurrent(generation))
        return;
    m_duplicates = result.groups;
    m_duplicateClonesLeftAlone = result.clonesLeftAlone;
    m_duplicatesScanned = true;
    m_keptCopy.clear();
    for (const DuplicateGroup& group : std::as_const(m_duplicates)) {
        if (!group.files.isEmpty() && !m_keptCopy.contains(group.digest))
            m_keptCopy.insert(group.digest, group.files.first().path);
    }
    deliverStep();
    Base::Log::storage().notice("Found {} duplicate groups, {} recoverable", Base::pub(m_duplicates.size()),
                                Base::pub(sizeForLog(duplicateTotal())));
    emit stateChanged();
}

void StorageService::chooseKept(const DuplicateFile& file, const DuplicateGroup& group, CleanupStage& stage)
{
    for (const DuplicateFile& copy : group.files) {
        if (stage.contains(copy.path))
            stage.unstage(copy.path);
    }
    m_keptCopy.insert(group.digest, file.path);
    emit stateChanged();
}

void StorageService::forget(const QSet<QString>& paths)
{
    if (paths.isEmpty())
        return;
    QSet<QString> forgotten;
    for (const QString& path : paths)
        forgotten.insert(QDir::cleanPath(path));
    const auto isForgotten = [&forgotten](const auto& element) { return forgotten.contains(QDir::cleanPath(element.path)); };
    m_items.removeIf(isForgotten);
    m_artifacts.removeIf(isForgotten);
    m_largeOldFiles.removeIf(isForgotten);
    m_downloads.removeIf(isForgotten);
    m_orphans.removeIf(isForgotten);

    QList<DuplicateGroup> remaining;
    for (DuplicateGroup group : std::as_const(m_duplicates)) {
        group.files.removeIf(isForgotten);
        if (group.files.size() < 2) {
            m_keptCopy.remove(group.digest);
            continue;
        }
        const auto kept = m_keptCopy.constFind(group.digest);
        if (kept != m_keptCopy.cend()
            && std::none_of(group.files.cbegin(), group.files.cend(), [&kept](const DuplicateFile& file) { return file.path == *kept; }))
            m_keptCopy.insert(group.digest, group.files.first().path);
        remaining.append(group);
    }
    m_duplicates = remaining;
    emit stateChanged();
}

} // namespace Features::Storage
