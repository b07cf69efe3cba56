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

// Room for `count` more, so that long lists do not grow step by step.
void reserveMore(CandidatesByKind& byKind, DiskCategoryKind kind, qsizetype count)
{
    QList<DiskCandidate>& candidates = byKind[kind];
    candidates.reserve(candidates.size() + count);
}

void addArtifacts(const QList<ProjectArtifact>& artifacts, CandidatesByKind& byKind)
{
    reserveMore(byKind, DiskCategoryKind::projectBuildOutput, artifacts.size());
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
    reserveMore(byKind, DiskCategoryKind::installers, downloads.size());
    reserveMore(byKind, DiskCategoryKind::oldDownloads, downloads.size());
    for (const DownloadCandidate& download : downloads) {
        if (download.bytes <= 0)
            continue;
        const bool isInstaller = download.kind == DownloadCandidate::Kind::installer;
        byKind[isInstaller ? DiskCategoryKind::installers : DiskCategoryKind::oldDownloads].append({download.path,
            download.path.mid(download.path.lastIndexOf(u'/') + 1), QStringLiteral("Downloads"), download.bytes,
            isInstaller ? Safety::redownloads : Safety::losesState,
            isInstaller ? QStringLiteral("An installer. Download it again if you need it.")
                        : QStringLiteral("Nothing rebuilds this; only the Trash brings it back."),
            download.lastUsed, false});
    }
}

void addOrphans(const QList<OrphanedFile>& orphans, CandidatesByKind& byKind)
{
    reserveMore(byKind, DiskCategoryKind::leftovers, orphans.size());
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
    reserveMore(byKind, DiskCategoryKind::largeFiles, files.size());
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

// An absolute path with no empty, "." or ".." part, which QDir::cleanPath
// would give back unchanged.
bool isCleanAbsolutePath(QStringView path)
{
    const qsizetype size = path.size();
    if (size == 0 || path[0] != u'/')
        return false;
    for (qsizetype index = 0; index < size; ++index) {
        if (path[index] != u'/')
            continue;
        if (index + 1 == size)
            return size == 1;
        const QChar next = path[index + 1];
        if (next == u'/')
            return false;
        if (next != u'.')
            continue;
        if (index + 2 == size || path[index + 2] == u'/')
            return false;
        if (path[index + 2] == u'.' && (index + 3 == size || path[index + 3] == u'/'))
            return false;
    }
    return true;
}

// Views into the candidates' own paths, cleaned where they need it; the
// lists must not change while the set is in use.
class NestingCheck {
public:
    explicit NestingCheck(const CandidatesByKind& byKind)
    {
        qsizetype count = 0;
        for (const QList<DiskCandidate>& candidates : byKind)
            count += candidates.size();
        m_paths.reserve(count);
        for (const QList<DiskCandidate>& candidates : byKind) {
            for (const DiskCandidate& candidate : candidates)
                m_paths.insert(cleaned(candidate.path));
        }
    }

    bool liesInsideAnother(const DiskCandidate& candidate)
    {
        if (candidate.measuredApart)
            return false;
        QStringView folder = cleaned(candidate.path);
        for (qsizetype slash = folder.lastIndexOf(u'/'); slash > 0; slash = folder.lastIndexOf(u'/')) {
            folder = folder.left(slash);
            if (m_paths.contains(folder))
                return true;
        }
        return false;
    }

private:
    QStringView cleaned(const QString& path)
    {
        if (isCleanAbsolutePath(path))
            return path;
        // A QString's characters stay where they are when the list grows.
        m_cleanedCopies.append(QDir::cleanPath(path));
        return m_cleanedCopies.last();
    }

    QSet<QStringView> m_paths;
    QStringList m_cleanedCopies;
};

// The candidates not left out, largest first and equal sizes in their
// order; sorts (size, place) pairs so that no candidate is moved twice.
QList<DiskCandidate> largestFirst(QList<DiskCandidate> candidates, const std::vector<bool>& leftOut)
{
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(candidates.size()));
    for (qsizetype index = 0; index < candidates.size(); ++index) {
        if (!leftOut[size_t(index)])
            order.emplace_back(candidates[index].bytes, index);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& left, const auto& right) { return left.first > right.first; });
    QList<DiskCandidate> sorted;
    sorted.reserve(qsizetype(order.size()));
    for (const auto& [bytes, index] : order)
        sorted.append(std::move(candidates[index]));
    return sorted;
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

    // Decided for every candidate before any list is thinned, as the check
    // looks at the candidates' own strings.
    NestingCheck nesting(byKind);
    QHash<DiskCategoryKind, std::vector<bool>> nested;
    for (auto kind = byKind.cbegin(); kind != byKind.cend(); ++kind) {
        std::vector<bool>& flags = nested[kind.key()];
        flags.reserve(size_t(kind.value().size()));
        for (const DiskCandidate& candidate : kind.value())
            flags.push_back(nesting.liesInsideAnother(candidate));
    }

    QList<DiskCategory> categories;
    for (DiskCategoryKind kind : DiskCategoryKinds::all()) {
        QList<DiskCandidate> candidates = largestFirst(byKind.take(kind), nested.value(kind));
        if (!candidates.isEmpty())
            categories.append({kind, std::move(candidates)});
    }
    return categories;
}

QList<DiskCandidate> DiskCategories::removingNested(const QList<DiskCandidate>& candidates)
{
    CandidatesByKind all;
    all.insert(DiskCategoryKind::caches, candidates);
    NestingCheck nesting(all);
    QList<DiskCandidate> kept;
    for (const DiskCandidate& candidate : candidates) {
        if (!nesting.liesInsideAnother(candidate))
            kept.append(candidate);
    }
    return kept;
}

} // namespace Features::Storage
