#include "Features/Storage/DiskCategories.h"

#include "Features/Storage/DownloadCandidate.h"
#include "Features/Storage/LargeOldFile.h"
#include "Features/Storage/OrphanedFile.h"
#include "Features/Storage/ProjectArtifact.h"
#include "Features/Storage/ReclaimableCatalogue.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace Features::Storage {

namespace {

using Safety = Core::ReclaimableSafety;
using CandidatesByKind = QHash<DiskCategoryKind, QList<DiskCandidate>>;

DiskCategoryKind kindOfCatalogueItem(const ReclaimableItem& item)
{
    if (ReclaimableCatalogue::isAiModelPlace(item))
        return DiskCategoryKind::aiModels;
    if (item.safety == Safety::redownloads)
        return DiskCategoryKind::packageCaches;
    if (item.safety == Safety::losesState)
        return DiskCategoryKind::developerData;
    if (item.path.endsWith(QStringLiteral("/Library/Logs")))
        return DiskCategoryKind::logs;
    if (item.tool == QStringLiteral("Xcode"))
        return DiskCategoryKind::xcodeBuildData;
    return DiskCategoryKind::caches;
}

QString recoveryText(ProjectArtifactKind kind)
{
    switch (kind) {
    case ProjectArtifactKind::nodeModules:
        return QStringLiteral("`npm install` or equivalent, which needs the network unless the package cache still has everything.");
    case ProjectArtifactKind::rustTarget:
        return QStringLiteral("`cargo build`, which recompiles every dependency from scratch and is the slowest thing on this list.");
    case ProjectArtifactKind::gradleProject:
        return QStringLiteral("The next Gradle build, which re-resolves and recompiles.");
    case ProjectArtifactKind::cocoapods:
        return QStringLiteral("`pod install`, which needs the network.");
    case ProjectArtifactKind::pythonVirtualEnvironment:
        return QStringLiteral("Recreating the environment and reinstalling into it. Anything installed only there and not "
                              "recorded in a requirements file is gone.");
    case ProjectArtifactKind::pythonCache:
        return QStringLiteral("Nothing. Python regenerates bytecode on the next import.");
    default:
        return QStringLiteral("The next build, which is a full one rather than an incremental.");
    }
}

void addCatalogueItems(const QList<ReclaimableItem>& items, CandidatesByKind& byKind)
{
    for (const ReclaimableItem& item : items) {
        if (!item.bytes || *item.bytes <= 0)
            continue;
        const DiskCategoryKind kind = kindOfCatalogueItem(item);
        byKind[kind].append({item.path, item.tool + u' ' + item.name.toLower(), DiskCategories::safetyDetail(item.safety),
            *item.bytes, item.safety, item.explanation, std::nullopt, kind == DiskCategoryKind::aiModels});
    }
}

void addArtifacts(const QList<ProjectArtifact>& artifacts, CandidatesByKind& byKind)
{
    for (const ProjectArtifact& artifact : artifacts) {
        if (artifact.bytes <= 0)
            continue;
        const bool isEnvironment = artifact.kind == ProjectArtifactKind::pythonVirtualEnvironment;
        byKind[DiskCategoryKind::projectBuildOutput].append({artifact.path, artifact.projectName,
            ProjectArtifactKinds::directoryName(artifact.kind), artifact.bytes,
            isEnvironment ? Safety::losesState : Safety::regenerates,
            QStringLiteral("Getting it back: ") + recoveryText(artifact.kind), artifact.modifiedAt, false});
    }
}

void addDownloads(const QList<DownloadCandidate>& downloads, CandidatesByKind& byKind)
{
    for (const DownloadCandidate& download : downloads) {
        if (download.bytes <= 0)
            continue;
        const bool isInstaller = download.kind == DownloadCandidate::Kind::installer;
        byKind[isInstaller ? DiskCategoryKind::installers : DiskCategoryKind::oldDownloads].append({download.path,
            download.path.section(u'/', -1), QStringLiteral("Downloads"), download.bytes,
            isInstaller ? Safety::redownloads : Safety::losesState,
            isInstaller ? QStringLiteral("An installer. Download it again if you need it.")
                        : QStringLiteral("Nothing rebuilds this; only the Trash brings it back."),
            download.lastUsed, false});
    }
}

void addOrphans(const QList<OrphanedFile>& orphans, CandidatesByKind& byKind)
{
    for (const OrphanedFile& orphan : orphans) {
        if (orphan.bytes <= 0)
            continue;
        byKind[DiskCategoryKind::leftovers].append({orphan.path, orphan.identifier, orphan.place, orphan.bytes,
            Safety::losesState,
            QStringLiteral("Left by ") + orphan.identifier + QStringLiteral(", which is not installed. Its settings and data go with it."),
            std::nullopt, false});
    }
}

QString folderShownFromHome(const QString& folder, const QString& home)
{
    // A whole folder name must match: /home/anabel is not inside /home/ana.
    if (!home.isEmpty() && home != QStringLiteral("/") && (folder == home || folder.startsWith(home + u'/')))
        return u'~' + folder.mid(home.size());
    return folder;
}

void addLargeFiles(const QList<LargeOldFile>& files, const QString& home, CandidatesByKind& byKind)
{
    for (const LargeOldFile& file : files) {
        if (file.bytes <= 0)
            continue;
        const qsizetype slash = file.path.lastIndexOf(u'/');
        const QString folder = slash <= 0 ? QStringLiteral("/") : file.path.left(slash);
        byKind[DiskCategoryKind::largeFiles].append({file.path, file.path.mid(slash + 1),
            folderShownFromHome(folder, home), file.bytes, Safety::losesState,
            QStringLiteral("A file, not a cache. Nothing rebuilds it: it comes back only from the Trash or a backup."),
            file.modifiedAt, false});
    }
}

} // namespace

QString DiskCategories::safetyDetail(Core::ReclaimableSafety safety)
{
    switch (safety) {
    case Safety::regenerates:
        return QStringLiteral("Rebuilds itself");
    case Safety::redownloads:
        return QStringLiteral("Downloads again");
    case Safety::losesState:
        return QStringLiteral("Holds real data");
    }
    return {};
}

QList<DiskCategory> DiskCategories::build(const Found& found)
{
    return build(found, QDir::homePath());
}

QList<DiskCategory> DiskCategories::build(const Found& found, const QString& home)
{
    CandidatesByKind byKind;
    addCatalogueItems(found.items, byKind);
    addArtifacts(found.artifacts, byKind);
    addDownloads(found.downloads, byKind);
    addOrphans(found.orphans, byKind);
    addLargeFiles(found.largeOldFiles, QDir::cleanPath(home), byKind);

    QList<DiskCandidate> everything;
    for (DiskCategoryKind kind : DiskCategoryKinds::all())
        everything.append(byKind.value(kind));
    QSet<QString> survivors;
    for (const DiskCandidate& candidate : removingNested(everything))
        survivors.insert(candidate.path);

    QList<DiskCategory> categories;
    for (DiskCategoryKind kind : DiskCategoryKinds::all()) {
        QList<DiskCandidate> candidates;
        for (const DiskCandidate& candidate : byKind.value(kind)) {
            if (survivors.contains(candidate.path))
                candidates.append(candidate);
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const DiskCandidate& left, const DiskCandidate& right) {
            return left.bytes > right.bytes;
        });
        if (!candidates.isEmpty())
            categories.append({kind, candidates});
    }
    return categories;
}

QList<DiskCandidate> DiskCategories::removingNested(const QList<DiskCandidate>& candidates)
{
    QSet<QString> paths;
    for (const DiskCandidate& candidate : candidates)
        paths.insert(QDir::cleanPath(candidate.path));
    QList<DiskCandidate> kept;
    for (const DiskCandidate& candidate : candidates) {
        bool nested = false;
        if (!candidate.measuredApart) {
            QString folder = QDir::cleanPath(candidate.path);
            for (qsizetype slash = folder.lastIndexOf(u'/'); slash > 0 && !nested; slash = folder.lastIndexOf(u'/')) {
                folder.truncate(slash);
                nested = paths.contains(folder);
            }
        }
        if (!nested)
            kept.append(candidate);
    }
    return kept;
}

} // namespace Features::Storage
