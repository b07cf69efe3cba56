#include "Features/Storage/Space/FolderBreakdown.h"

#include "Base/Files/DirectorySizer.h"
#include "Base/Threads/ParallelEach.h"
#include "Features/Storage/Scan/FolderEntry.h"
#include "Features/Storage/Scan/ProjectArtifactKind.h"
#include "Features/Storage/Scan/StorageWalkOptions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Features::Storage {

namespace {

using LinkedFiles = QList<Base::DirectorySizer::LinkedFile>;

// A child measured, with the files of several links it counted.
struct MeasuredChild {
    FolderItem item;
    LinkedFiles linked;
};

std::optional<MeasuredChild> measureChild(const QString& path, const FolderEntry& entry,
                                          const QList<ReclaimableItem>& catalogue,
                                          const FolderBreakdown::CancellationCheck& isCancelled, QThreadPool& pool)
{
    if (!entry.isDirectory) {
        // Files and links by their own size: a link's target is never measured.
        LinkedFiles linked;
        if (entry.links > 1)
            linked.append({entry.device, entry.inode, entry.allocatedBytes, entry.isRegularFile});
        return MeasuredChild{
            FolderItem{path, false, entry.allocatedBytes, entry.logicalBytes, 1, entry.modifiedAt, FolderKind::other},
            std::move(linked)};
    }
    auto measured = Base::DirectorySizer::measure(path, isCancelled, storageWalkOptions(&pool));
    if (!measured || (isCancelled && isCancelled()))
        return std::nullopt;
    // Only regular files report a logical size: a folder holding none has none.
    const std::optional<qint64> logical = measured->files > 0 ? std::optional(measured->logicalBytes) : std::nullopt;
    return MeasuredChild{FolderItem{path, true, measured->bytes, logical, measured->files, entry.modifiedAt,
                                    FolderBreakdown::classify(path, catalogue)},
                         std::move(measured->linked)};
}

// Each file of several links is counted once in the folder's totals, as du
// counts it one level up: at the first item (largest first) that holds it.
void noteSharedFiles(std::vector<MeasuredChild*>& children)
{
    QSet<std::pair<quint64, quint64>> seen;
    for (MeasuredChild* child : children) {
        for (const Base::DirectorySizer::LinkedFile& file : child->linked) {
            if (seen.contains({file.device, file.inode})) {
                child->item.sharedBytes += file.bytes;
                child->item.sharedFiles += file.isFile ? 1 : 0;
            } else {
                seen.insert({file.device, file.inode});
            }
        }
    }
}

} // namespace

const QSet<QString>& FolderBreakdown::modelFolderNames()
{
    static const QSet<QString> names{QStringLiteral(".ollama"), QStringLiteral(".lmstudio"), QStringLiteral("huggingface")};
    return names;
}

const QSet<QString>& FolderBreakdown::cacheFolderNames()
{
    static const QSet<QString> names{QStringLiteral(".npm"), QStringLiteral(".pnpm-store"), QStringLiteral(".yarn"),
        QStringLiteral(".gradle"), QStringLiteral(".m2"), QStringLiteral(".cargo"), QStringLiteral(".rustup"),
        QStringLiteral(".cocoapods"), QStringLiteral(".bun"), QStringLiteral(".cache"), QStringLiteral("Caches")};
    return names;
}

QList<FolderItem> FolderBreakdown::scan(const QString& folder, const QList<ReclaimableItem>& catalogue,
                                        QThreadPool& pool, const CancellationCheck& isCancelled)
{
    const std::vector<FolderEntry> children = FolderEntry::list(folder);
    std::vector<std::optional<MeasuredChild>> results(children.size());
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    Base::ParallelEach::run(pool, qsizetype(children.size()), [&](qsizetype index) {
        if (isCancelled && isCancelled())
            return;
        results[size_t(index)] = measureChild(prefix + children[size_t(index)].name, children[size_t(index)], catalogue, isCancelled, pool);
    });
    std::vector<MeasuredChild*> measured;
    for (auto& result : results) {
        if (result)
            measured.push_back(&*result);
    }
    std::stable_sort(measured.begin(), measured.end(), [](const MeasuredChild* left, const MeasuredChild* right) {
        return left->item.allocatedBytes > right->item.allocatedBytes;
    });
    noteSharedFiles(measured);
    QList<FolderItem> items;
    for (const MeasuredChild* child : measured)
        items.append(child->item);
    return items;
}

FolderKind FolderBreakdown::classify(const QString& folder, const QList<ReclaimableItem>& catalogue)
{
    return classify(folder, catalogue, [](const QString& path) { return QFileInfo::exists(path); });
}

FolderKind FolderBreakdown::classify(const QString& folder, const QList<ReclaimableItem>& catalogue, const Exists& exists)
{
    const QString path = QDir::cleanPath(folder);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const QString parent = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    if (modelFolderNames().contains(name))
        return FolderKind::aiModels;
    for (const ReclaimableItem& item : catalogue) {
        if (QDir::cleanPath(item.path) != path)
            continue;
        if (item.safety == Core::ReclaimableSafety::losesState)
            return FolderKind::other;
        return item.name == QStringLiteral("Derived data") ? FolderKind::build : FolderKind::cache;
    }
    if (name == QStringLiteral("DerivedData"))
        return FolderKind::build;
    const auto kind = ProjectArtifactKinds::matching(name);
    if (!kind)
        return cacheFolderNames().contains(name) ? FolderKind::cache : FolderKind::other;
    auto buildWhen = [](bool holds) { return holds ? FolderKind::build : FolderKind::other; };
    switch (*kind) {
    case ProjectArtifactKind::rustTarget:
        return buildWhen(exists(parent + QStringLiteral("/Cargo.toml")));
    case ProjectArtifactKind::cocoapods:
        return buildWhen(exists(parent + QStringLiteral("/Podfile")));
    case ProjectArtifactKind::pythonVirtualEnvironment:
        return buildWhen(exists(path + QStringLiteral("/pyvenv.cfg")));
    default:
        return FolderKind::build;
    }
}

} // namespace Features::Storage
