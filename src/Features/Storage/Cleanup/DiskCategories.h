#pragma once

#include "Features/Storage/Cleanup/DiskCategory.h"

#include <QList>

namespace Features::Storage {

struct DownloadCandidate;
struct LargeOldFile;
struct OrphanedFile;
struct ProjectArtifact;
struct ReclaimableItem;

// Merges what the scans found into the cleanup categories: values only, no
// file is touched.
class DiskCategories {
public:
    struct Found {
        QList<ReclaimableItem> items;
        QList<ProjectArtifact> artifacts;
        QList<DownloadCandidate> downloads;
        QList<OrphanedFile> orphans;
        QList<LargeOldFile> largeOldFiles;
    };

    // Only kinds with candidates, in kind order; a candidate inside another
    // is dropped. `home` is shortened to "~" in large files' details.
    static QList<DiskCategory> build(const Found& found, const QString& home);
    static QList<DiskCategory> build(const Found& found);

    // Without the candidates that lie inside another candidate of the list.
    static QList<DiskCandidate> removingNested(const QList<DiskCandidate>& candidates);

    // "Rebuilds itself", "Downloads again", "Holds real data".
    static QString safetyDetail(Core::ReclaimableSafety safety);
};

} // namespace Features::Storage
