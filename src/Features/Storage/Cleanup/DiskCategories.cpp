#include "Features/Storage/Cleanup/DiskCategories.h"

#include "Features/Storage/Cleanup/PathNesting.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"

#include <QDir>
#include <QHash>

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

struct SizeKey {
    qint64 bytes;
    qint32 found;   // its number among its kind's, in the order found
    qint32 scanned; // where it is in its scan's list
};

// Largest first, equal sizes in the order given: a radix sort, stable by
// nature, of 11-bit digits counted in one pass, that passes only over the
// digits in which the sizes differ.
void sortLargestFirst(std::vector<SizeKey>& keys)
{
    constexpr int digitBits = 11;
    constexpr size_t digitValues = size_t(1) << digitBits;
    constexpr int digits = (64 + digitBits - 1) / digitBits;
    const auto digitOf = [](const SizeKey& key, int digit) {
        return size_t(~quint64(key.bytes) >> (digitBits * digit)) & (digitValues - 1);
    };
    std::vector<std::array<quint32, digitValues>> counts(digits);
    for (const SizeKey& key : keys) {
        for (int digit = 0; digit < digits; ++digit)
            ++counts[size_t(digit)][digitOf(key, digit)];
    }
    std::vector<SizeKey> sorted(keys.size());
    for (int digit = 0; digit < digits; ++digit) {
        std::array<quint32, digitValues>& starts = counts[size_t(digit)];
        if (starts[digitOf(keys.front(), digit)] == quint32(keys.size()))
            continue; // every key has the same digit here
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), quint32(0));
        for (const SizeKey& key : keys)
            sorted[starts[digitOf(key, digit)]++] = key;
        keys.swap(sorted);
    }
}

// Where the last part of a path starts, just after its last slash.
qsizetype lastPartStart(QStringView path)
{
    qsizetype start = path.size();
    while (start > 0 && path[start - 1] != u'/')
        --start;
    return start;
}

// The last part of a path from `start` on, sharing the path's characters: a
// name at a path's end ends where the path does, so it needs no copy.
QString endOfPathSharing(const QString& path, qsizetype start)
{
    QString::DataPointer shared = path.data_ptr();
    shared.ptr += start;
    shared.size -= start;
    return QString(std::move(shared));
}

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
    return {download.path, endOfPathSharing(download.path, lastPartStart(download.path)), QStringLiteral("Downloads"),
            download.bytes, isInstaller ? Safety::redownloads : Safety::losesState,
            isInstaller ? QStringLiteral("An installer. Download it again if you need it.")
                        : QStringLiteral("Nothing rebuilds this; only the Trash brings it back."),
            download.lastUsed, false};
}

// One sentence per app, shared by all that it left behind.
class OrphanExplanations {
public:
    const QString& of(const QString& identifier)
    {
        QString& sentence = m_sentences[identifier];
        if (sentence.isNull())
            sentence = QStringLiteral("Left by ") + identifier
                + QStringLiteral(", which is not installed. Its settings and data go with it.");
        return sentence;
    }

private:
    QHash<QString, QString> m_sentences;
};

DiskCandidate orphanCandidate(const OrphanedFile& orphan, OrphanExplanations& explanations)
{
    return {orphan.path, orphan.identifier, orphan.place, orphan.bytes, Safety::losesState,
            explanations.of(orphan.identifier), std::nullopt, false};
}

DiskCandidate largeFileCandidate(const LargeOldFile& file, const QString& home)
{
    const qsizetype slash = lastPartStart(file.path) - 1;
    const QString folder = slash <= 0 ? QStringLiteral("/") : folderShownFromHome(QStringView(file.path).first(slash), home);
    return {file.path, endOfPathSharing(file.path, slash + 1), folder, file.bytes, Safety::losesState,
            QStringLiteral("A file, not a cache. Nothing rebuilds it: it comes back only from the Trash or a backup."),
            file.modifiedAt, false};
}

// Each kind's candidates, largest first, and which of them lie inside
// another candidate. A scan's list is read twice: once front to back for the
// sizes and paths, then once more in size order to make the candidates,
// while the list and its strings are still in the cache.
class CategoryLists {
public:
    explicit CategoryLists(qsizetype expected)
        : m_nesting(expected)
    {
        m_seen.reserve(size_t(expected));
    }

    // The scan's own path string outlives the check.
    void see(DiskCategoryKind kind, qsizetype scanned, qint64 bytes, const QString& path, bool measuredApart = false)
    {
        std::vector<SizeKey>& keys = m_keys[size_t(kind)];
        m_seen.push_back({kind, qint32(keys.size()), measuredApart});
        keys.push_back({bytes, qint32(keys.size()), qint32(scanned)});
        m_nesting.add(path);
    }

    // Makes the candidates of the kinds seen since the last call, which the
    // scan just read holds all of.
    template <typename Make>
    void makeSeen(Make make)
    {
        for (size_t kind = 0; kind < categoryKindCount; ++kind) {
            std::vector<SizeKey>& keys = m_keys[kind];
            if (keys.empty() || !m_targets[kind].empty())
                continue;
            sortLargestFirst(keys);
            m_targets[kind].resize(keys.size());
            m_lists[kind].reserve(qsizetype(keys.size()));
            for (size_t place = 0; place < keys.size(); ++place) {
                m_targets[kind][size_t(keys[place].found)] = qint32(place);
                m_lists[kind].append(make(DiskCategoryKind(kind), keys[place].scanned));
            }
        }
    }

    QList<DiskCategory> categoriesWithoutNested()
    {
        std::array<std::vector<bool>, categoryKindCount> dropped;
        for (size_t number = 0; number < m_seen.size(); ++number) {
            const Seen& seen = m_seen[number];
            if (seen.measuredApart || !m_nesting.liesInsideAnother(qsizetype(number)))
                continue;
            std::vector<bool>& ofKind = dropped[size_t(seen.kind)];
            ofKind.resize(m_targets[size_t(seen.kind)].size());
            ofKind[size_t(m_targets[size_t(seen.kind)][size_t(seen.found)])] = true;
        }
        QList<DiskCategory> categories;
        for (DiskCategoryKind kind : DiskCategoryKinds::all()) {
            QList<DiskCandidate>& list = m_lists[size_t(kind)];
            if (!dropped[size_t(kind)].empty())
                list = keptOnly(std::move(list), dropped[size_t(kind)]);
            if (!list.isEmpty())
                categories.append({kind, std::move(list)});
        }
        return categories;
    }

private:
    struct Seen {
        DiskCategoryKind kind;
        qint32 found; // its number among its kind's, in the order found
        bool measuredApart;
    };

    static QList<DiskCandidate> keptOnly(QList<DiskCandidate> candidates, const std::vector<bool>& dropped)
    {
        QList<DiskCandidate> kept;
        kept.reserve(candidates.size());
        for (qsizetype place = 0; place < candidates.size(); ++place) {
            if (!dropped[size_t(place)])
                kept.append(std::move(candidates[place]));
        }
        return kept;
    }

    std::array<QList<DiskCandidate>, categoryKindCount> m_lists;
    std::array<std::vector<SizeKey>, categoryKindCount> m_keys;
    // Where each candidate went, by its number in the order found.
    std::array<std::vector<qint32>, categoryKindCount> m_targets;
    std::vector<Seen> m_seen; // numbered as the paths in m_nesting
    PathNesting m_nesting;
};

// A scan whose candidates all go into one kind.
template <typename Scanned, typename Make>
void addScanned(CategoryLists& lists, DiskCategoryKind kind, const QList<Scanned>& scanned, Make make)
{
    for (qsizetype index = 0; index < scanned.size(); ++index) {
        if (scanned[index].bytes > 0)
            lists.see(kind, index, scanned[index].bytes, scanned[index].path);
    }
    lists.makeSeen([&](DiskCategoryKind, qint32 index) { return make(scanned[index]); });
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
    CategoryLists lists(found.items.size() + found.artifacts.size() + found.downloads.size() + found.orphans.size()
                        + found.largeOldFiles.size());
    for (qsizetype index = 0; index < found.items.size(); ++index) {
        const ReclaimableItem& item = found.items[index];
        if (item.bytes && *item.bytes > 0) {
            const DiskCategoryKind kind = kindOfCatalogueItem(item);
            lists.see(kind, index, *item.bytes, item.path, kind == DiskCategoryKind::aiModels);
        }
    }
    lists.makeSeen([&](DiskCategoryKind kind, qint32 index) { return catalogueCandidate(found.items[index], kind); });

    addScanned(lists, DiskCategoryKind::projectBuildOutput, found.artifacts, artifactCandidate);
    for (qsizetype index = 0; index < found.downloads.size(); ++index) {
        const DownloadCandidate& download = found.downloads[index];
        const bool isInstaller = download.kind == DownloadCandidate::Kind::installer;
        if (download.bytes > 0)
            lists.see(isInstaller ? DiskCategoryKind::installers : DiskCategoryKind::oldDownloads, index, download.bytes,
                      download.path);
    }
    lists.makeSeen([&](DiskCategoryKind, qint32 index) { return downloadCandidate(found.downloads[index]); });
    OrphanExplanations explanations;
    addScanned(lists, DiskCategoryKind::leftovers, found.orphans,
               [&explanations](const OrphanedFile& orphan) { return orphanCandidate(orphan, explanations); });
    const QString cleanHome = QDir::cleanPath(home);
    addScanned(lists, DiskCategoryKind::largeFiles, found.largeOldFiles,
               [&cleanHome](const LargeOldFile& file) { return largeFileCandidate(file, cleanHome); });
    return lists.categoriesWithoutNested();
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
