#pragma once

#include "Features/Storage/Activity/SnapshotStore.h"
#include "Features/Storage/Activity/StorageSnapshot.h"
#include "Features/Storage/Duplicates/DuplicateGroup.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableItem.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace Base {
class CancellationFlag;
}

namespace Platform {
class BlockDevices;
class CloneProbe;
}

namespace Platform {
class VolumeInfo;
}

namespace Core {
class DiskActivityLog;
}

namespace Features::Storage {

class AppRegistry;
class CleanupStage;
struct DuplicateScanResult;

// What the storage pages show: the known cache and tool places measured, the
// build output, old downloads and leftovers of removed apps found, and the
// kept snapshots. Lives on the GUI thread; every scan is a step run on the
// pool "com.tessary.app.storage.scan" with its own generation and
// cancellation flag, one step at a time, and a result whose generation is no
// longer current is dropped whole.
class StorageService : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // What the service reads and writes; tests give temporary folders and fakes.
    struct Environment {
        HomePlaces places;
        QString downloadsFolder;
        QStringList applicationsFolders;
        SnapshotStore snapshotStore;
        Core::DiskActivityLog* activityLog = nullptr; // no full scan is recorded without one
        const Platform::VolumeInfo* volumes = nullptr;
        const AppRegistry* registry = nullptr;
        Clock now;
        const Platform::CloneProbe* clones = nullptr; // no clone is known without one
        Platform::BlockDevices* drives = nullptr; // without one, a duplicate scan reads a few files at once
    };

    struct FullScan {
        QDateTime date;
        double duration = 0; // seconds
    };

    explicit StorageService(Environment environment, QObject* parent = nullptr);
    ~StorageService() override;

    // The person's home folder, Downloads and applications, with what the
    // caller gives to record, read the disks and apps, and fold clones.
    static Environment systemEnvironment(Core::DiskActivityLog& activityLog, const Platform::VolumeInfo& volumes,
                                         const AppRegistry& registry, const Platform::CloneProbe& clones,
                                         Platform::BlockDevices& drives);
    // The folders summed as the person's applications: /opt, Flatpak's app
    // folders and ~/Applications.
    static QStringList defaultApplicationsFolders(const HomePlaces& places);

    const QList<ReclaimableItem>& items() const { return m_items; }
    const std::optional<QString>& progress() const { return m_progress; }
    bool isScanning() const { return m_isScanning; }
    int scanned() const { return m_scanned; }
    // Entries of the last caches-and-logs scan that vanished or could not be read.
    qint64 skipped() const { return m_skipped; }
    bool isScanningAll() const { return m_isScanningAll; }
    const std::optional<FullScan>& lastFullScan() const { return m_lastFullScan; }
    const QList<StorageSnapshot>& snapshots() const { return m_snapshots; }
    const QList<ProjectArtifact>& artifacts() const { return m_artifacts; }
    const QList<DownloadCandidate>& downloads() const { return m_downloads; }
    const QList<OrphanedFile>& orphans() const { return m_orphans; }
    const QList<LargeOldFile>& largeOldFiles() const { return m_largeOldFiles; }
    bool downloadsScanned() const { return m_downloadsScanned; }
    bool orphansScanned() const { return m_orphansScanned; }
    std::optional<qint64> applicationsBytes() const { return m_applicationsBytes; }
    const QList<DuplicateGroup>& duplicates() const { return m_duplicates; }
    int duplicateClonesLeftAlone() const { return m_duplicateClonesLeftAlone; }
    bool duplicatesScanned() const { return m_duplicatesScanned; }
    // A group's digest to the path of the copy to keep.
    const QHash<QString, QString>& keptCopy() const { return m_keptCopy; }
    const QString& largeFileRoot() const { return m_largeFileRoot; }
    // Starts nothing; the next duplicate scan searches it.
    void setLargeFileRoot(const QString& folder);
    qint64 duplicateTotal() const;

    qint64 reclaimableTotal() const;
    qint64 artifactTotal() const;
    std::optional<QDateTime> previousSnapshotDate() const;
    QList<StorageChange> changesSinceLastSnapshot() const;

    // Each returns at once; a scan asked for while a step runs is ignored.
    void scanAll();
    void scan();
    void scanProjects();
    void scanDownloads();
    void scanOrphans();
    // Never part of the full scan.
    void scanDuplicates();
    void cancelScan();

    // Every staged copy of the group leaves the stage; `file` is kept.
    void chooseKept(const DuplicateFile& file, const DuplicateGroup& group, CleanupStage& stage);
    // Takes these places out of every list of found things.
    void forget(const QSet<QString>& paths);

    // Blocks until the pool's work is done (tests, quit).
    void waitForBackgroundWork();

signals:
    // Any published value changed.
    void stateChanged();

private:
    struct Step {
        int generation;
        std::shared_ptr<Base::CancellationFlag> flag;
    };
    using Work = std::function<void()>;

    std::optional<Step> startStep(const std::optional<QString>& progressText);
    void post(Work work);
    bool isCurrent(int generation) const { return generation == m_generation; }
    void deliverStep();

    void apply(const QString& itemId, std::optional<qint64> bytes, std::optional<qint64> files, int generation);
    void finishScan(int generation);
    void advanceScanAll();
    void finishScanAll();
    void takeSnapshot();
    void measureApplications();
    void receiveArtifacts(QList<ProjectArtifact> artifacts, int generation);
    void receiveDuplicates(const DuplicateScanResult& result, int generation);

    Environment m_environment;
    std::unique_ptr<QThreadPool> m_pool;

    QList<ReclaimableItem> m_items;
    std::optional<QString> m_progress;
    bool m_isScanning = false;
    int m_scanned = 0;
    qint64 m_skipped = 0;
    int m_waitingMeasurements = 0;
    bool m_isScanningAll = false;
    std::optional<FullScan> m_lastFullScan;
    QList<StorageSnapshot> m_snapshots;
    QList<ProjectArtifact> m_artifacts;
    QList<DownloadCandidate> m_downloads;
    QList<OrphanedFile> m_orphans;
    QList<LargeOldFile> m_largeOldFiles;
    bool m_downloadsScanned = false;
    bool m_orphansScanned = false;
    std::optional<qint64> m_applicationsBytes;
    QList<DuplicateGroup> m_duplicates;
    int m_duplicateClonesLeftAlone = 0;
    bool m_duplicatesScanned = false;
    QHash<QString, QString> m_keptCopy;
    QString m_largeFileRoot;

    std::shared_ptr<Base::CancellationFlag> m_cancelled;
    int m_generation = 0;
    QList<Work> m_pendingSteps;
    std::optional<QDateTime> m_fullScanStarted;
    int m_applicationsGeneration = 0;
    std::shared_ptr<Base::CancellationFlag> m_applicationsCancelled;
};

} // namespace Features::Storage
