#include "Features/Storage/DiskCategories.h"

#include "Features/Storage/DownloadCandidate.h"
#include "Features/Storage/LargeOldFile.h"
#include "Features/Storage/OrphanedFile.h"
#include "Features/Storage/PathNesting.h"
#include "Features/Storage/ProjectArtifact.h"
#include "Features/Storage/ReclaimableCatalogue.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace Features::Storage {

namespace {

using Safety = Core::ReclaimableSafety;
constexpr size_t categoryKindCount = size_t(DiskCategoryKind::largeFiles) + 1;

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

// Whole sentences, so that thousands of build folders share a few texts.
QString recoveryExplanation(ProjectArtifactKind kind)
{
    switch (kind) {
    case ProjectArtifactKind::nodeModules:
        return QStringLiteral("Getting it back: `npm install` or equivalent, which needs the network unless the package "
                              "cache still has everything.");
    case ProjectArtifactKind::rustTarget:
        return QStringLiteral("Getting it back: `cargo build`, which recompiles every dependency from scratch and is the "
                              "slowest thing on this list.");
    case ProjectArtifactKind::gradleProject:
        return QStringLiteral("Getting it back: The next Gradle build, which re-resolves and recompiles.");
    case ProjectArtifactKind::cocoapods:
        return QStringLiteral("Getting it back: `pod install`, which needs the network.");
    case ProjectArtifactKind::pythonVirtualEnvironment:
        return QStringLiteral("Getting it back: Recreating the environment and reinstalling into it. Anything installed "
                              "only there and not recorded in a requirements file is gone.");
    case ProjectArtifactKind::pythonCache:
        return QStringLiteral("Getting it back: Nothing. Python regenerates bytecode on the next import.");
    default:
        return QStringLiteral("Getting it back: The next build, which is a full one rather than an incremental.");
    }
}

// Which scan a candidate comes from.
enum class Origin : quint8 { item, artifact, download, orphan, largeFile };

// A candidate before it is made: where it comes from, the category it goes
// into and what places it there. Only the kept ones are made.
struct Pending {
    qint64 bytes;
    qint32 index; // in its scan's list
    Origin origin;
    DiskCategoryKind kind;
};

// Which candidates are kept and, kind by kind in the order found, where each
// kept one goes in its category's list: largest first, equal sizes in the
// order found.
struct Places {
    std::vector<bool> kept;
    std::array<std::vector<qint32>, categoryKindCount> targets;
};

struct SizeKey {
    qint64 bytes;
    qint32 found; // its number among its kind's, in the order found
};

// Largest first, equal sizes in the order given: a radix sort, stable by
// nature, that passes only over the bytes in which the sizes differ.
void sortLargestFirst(std::vector<SizeKey>& keys)
{
    constexpr int digits = 8;
    const auto digitOf = [](const SizeKey& key, int digit) { return size_t(~quint64(key.bytes) >> (8 * digit)) & 0xff; };
    std::array<std::array<quint32, 256>, digits> counts{};
    for (const SizeKey& key : keys) {
        for (int digit = 0; digit < digits; ++digit)
            ++counts[size_t(digit)][digitOf(key, digit)];
    }
    std::vector<SizeKey> sorted(keys.size());
    for (int digit = 0; digit < digits; ++digit) {
        std::array<quint32, 256>& starts = counts[size_t(digit)];
        if (std::find(starts.begin(), starts.end(), quint32(keys.size())) != starts.end())
            continue; // every key has the same byte here
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), quint32(0));
        for (const SizeKey& key : keys)
            sorted[starts[digitOf(key, digit)]++] = key;
        keys.swap(sorted);
    }
}

class PendingCandidates {
public:
    explicit PendingCandidates(const DiskCategories::Found& found)
        : m_nesting(countOf(found))
    {
        m_pending.reserve(size_t(countOf(found)));
        m_measuredApart.reserve(size_t(countOf(found)));
        for (qsizetype index = 0; index < found.items.size(); ++index) {
            const ReclaimableItem& item = found.items[index];
            if (item.bytes && *item.bytes > 0) {
                const DiskCategoryKind kind = kindOfCatalogueItem(item);
                add({*item.bytes, qint32(index), Origin::item, kind}, item.path, kind == DiskCategoryKind::aiModels);
            }
        }
        addEach(found.artifacts, Origin::artifact, [](const ProjectArtifact&) { return DiskCategoryKind::projectBuildOutput; });
        addEach(found.downloads, Origin::download, [](const DownloadCandidate& download) {
            return download.kind == DownloadCandidate::Kind::installer ? DiskCategoryKind::installers
                                                                      : DiskCategoryKind::oldDownloads;
        });
        addEach(found.orphans, Origin::orphan, [](const OrphanedFile&) { return DiskCategoryKind::leftovers; });
        addEach(found.largeOldFiles, Origin::largeFile, [](const LargeOldFile&) { return DiskCategoryKind::largeFiles; });
    }

    const Pending& operator[](qint32 number) const { return m_pending[size_t(number)]; }

    qint32 size() const { return qint32(m_pending.size()); }

    // Decided for every candidate against all the others, kept or not.
    Places placesLargestFirst() const
    {
        Places places;
        places.kept.resize(m_pending.size());
        std::array<std::vector<SizeKey>, categoryKindCount> keys;
        for (size_t number = 0; number < m_pending.size(); ++number) {
            places.kept[number] = m_measuredApart[number] || !m_nesting.liesInsideAnother(qsizetype(number));
            if (places.kept[number]) {
                std::vector<SizeKey>& ofKind = keys[size_t(m_pending[number].kind)];
                ofKind.push_back({m_pending[number].bytes, qint32(ofKind.size())});
            }
        }
        for (size_t kind = 0; kind < categoryKindCount; ++kind) {
            sortLargestFirst(keys[kind]);
            places.targets[kind].resize(keys[kind].size());
            for (size_t place = 0; place < keys[kind].size(); ++place)
                places.targets[kind][size_t(keys[kind][place].found)] = qint32(place);
        }
        return places;
    }

private:
    static qsizetype countOf(const DiskCategories::Found& found)
    {
        return found.items.size() + found.artifacts.size() + found.downloads.size() + found.orphans.size()
            + found.largeOldFiles.size();
    }

    template <typename Scanned, typename KindOf>
    void addEach(const QList<Scanned>& scanned, Origin origin, KindOf kindOf)
    {
        for (qsizetype index = 0; index < scanned.size(); ++index) {
            if (scanned[index].bytes > 0)
                add({scanned[index].bytes, qint32(index), origin, kindOf(scanned[index])}, scanned[index].path);
        }
    }

    void add(const Pending& pending, const QString& path, bool measuredApart = false)
    {
        m_pending.push_back(pending);
        m_measuredApart.push_back(measuredApart);
        m_nesting.add(path);
    }

    std::vector<Pending> m_pending;
    std::vector<bool> m_measuredApart;
    PathNesting m_nesting; // numbered as the pending candidates
};

QString folderShownFromHome(QStringView folder, QStringView home)
{
    // A whole folder name must match: /home/anabel is not inside /home/ana.
    const bool insideHome = !home.isEmpty() && home != u"/" && folder.startsWith(home)
        && (folder.size() == home.size() || folder[home.size()] == u'/');
    if (!insideHome)
        return folder.toString();
    const QStringView rest = folder.sliced(home.size());
    QString shown;
    shown.reserve(rest.size() + 1);
    shown.append(u'~');
    shown.append(rest);
    return shown;
}

DiskCandidate catalogueCandidate(const ReclaimableItem& item, DiskCategoryKind kind)
{
    return {item.path, item.tool + u' ' + item.name.toLower(), DiskCategories::safetyDetail(item.safety), *item.bytes,
            item.safety, item.explanation, std::nullopt, kind == DiskCategoryKind::aiModels};
}

DiskCandidate artifactCandidate(const ProjectArtifact& artifact)
{
    const bool isEnvironment = artifact.kind == ProjectArtifactKind::pythonVirtualEnvironment;
    return {artifact.path, artifact.projectName, ProjectArtifactKinds::directoryName(artifact.kind), artifact.bytes,
            isEnvironment ? Safety::losesState : Safety::regenerates, recoveryExplanation(artifact.kind),
            artifact.modifiedAt, false};
}

DiskCandidate downloadCandidate(const DownloadCandidate& download)
{
    const bool isInstaller = download.kind == DownloadCandidate::Kind::installer;
    return {download.path, download.path.mid(download.path.lastIndexOf(u'/') + 1), QStringLiteral("Downloads"),
            download.bytes, isInstaller ? Safety::redownloads : Safety::losesState,
            isInstaller ? QStringLiteral("An installer. Download it again if you need it.")
                        : QStringLiteral("Nothing rebuilds this; only the Trash brings it back."),
            download.lastUsed, false};
}

DiskCandidate orphanCandidate(const OrphanedFile& orphan)
{
    return {orphan.path, orphan.identifier, orphan.place, orphan.bytes, Safety::losesState,
            QStringLiteral("Left by ") + orphan.identifier + QStringLiteral(", which is not installed. Its settings and data go with it."),
            std::nullopt, false};
}

DiskCandidate largeFileCandidate(const LargeOldFile& file, const QString& home)
{
    const qsizetype slash = file.path.lastIndexOf(u'/');
    const QString folder = slash <= 0 ? QStringLiteral("/") : folderShownFromHome(QStringView(file.path).first(slash), home);
    return {file.path, file.path.mid(slash + 1), folder, file.bytes, Safety::losesState,
            QStringLiteral("A file, not a cache. Nothing rebuilds it: it comes back only from the Trash or a backup."),
            file.modifiedAt, false};
}

// Moves the candidate at i to targets[i], one swap per candidate put.
void moveIntoPlaces(QList<DiskCandidate>& candidates, std::vector<qint32>& targets)
{
    DiskCandidate* items = candidates.data();
    for (size_t start = 0; start < targets.size(); ++start) {
        while (size_t(targets[start]) != start) {
            const size_t target = size_t(targets[start]);
            std::swap(items[start], items[target]);
            std::swap(targets[start], targets[target]);
        }
    }
}

DiskCandidate madeCandidate(const Pending& pending, const DiskCategories::Found& found, const QString& home)
{
    switch (pending.origin) {
    case Origin::item: return catalogueCandidate(found.items[pending.index], pending.kind);
    case Origin::artifact: return artifactCandidate(found.artifacts[pending.index]);
    case Origin::download: return downloadCandidate(found.downloads[pending.index]);
    case Origin::orphan: return orphanCandidate(found.orphans[pending.index]);
    case Origin::largeFile: return largeFileCandidate(found.largeOldFiles[pending.index], home);
    }
    return {};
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
    const PendingCandidates pending(found);
    Places places = pending.placesLargestFirst();
    // Made in the order found, so that the scans' lists and their strings are
    // read front to back. A scan's candidates fill one or two kinds, and each
    // kind is put in order as soon as it is whole, while it is in the cache.
    std::array<QList<DiskCandidate>, categoryKindCount> lists;
    for (size_t kind = 0; kind < categoryKindCount; ++kind)
        lists[kind].reserve(qsizetype(places.targets[kind].size()));
    const QString cleanHome = QDir::cleanPath(home);
    for (qint32 number = 0; number < pending.size(); ++number) {
        if (!places.kept[size_t(number)])
            continue;
        const size_t kind = size_t(pending[number].kind);
        lists[kind].append(madeCandidate(pending[number], found, cleanHome));
        if (size_t(lists[kind].size()) == places.targets[kind].size())
            moveIntoPlaces(lists[kind], places.targets[kind]);
    }
    QList<DiskCategory> categories;
    for (DiskCategoryKind kind : DiskCategoryKinds::all()) {
        if (!lists[size_t(kind)].isEmpty())
            categories.append({kind, std::move(lists[size_t(kind)])});
    }
    return categories;
}

QList<DiskCandidate> DiskCategories::removingNested(const QList<DiskCandidate>& candidates)
{
    PathNesting nesting(candidates.size());
    for (const DiskCandidate& candidate : candidates)
        nesting.add(candidate.path);
    QList<DiskCandidate> kept;
    for (qsizetype number = 0; number < candidates.size(); ++number) {
        if (candidates[number].measuredApart || !nesting.liesInsideAnother(number))
            kept.append(candidates[number]);
    }
    return kept;
}

} // namespace Features::Storage
