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

std::optional<FolderItem> measureChild(const QString& path, const FolderEntry& entry,
                                       const QList<ReclaimableItem>& catalogue,
                                       const FolderBreakdown::CancellationCheck& isCancelled, QThreadPool& pool)
{
    if (!entry.isDirectory) {
        // Files and links by their own size: a link's target is never measured.
        return FolderItem{path, false, entry.allocatedBytes, entry.logicalBytes, 1, entry.modifiedAt, FolderKind::other};
    }
    const auto measured = Base::DirectorySizer::measure(path, isCancelled, storageWalkOptions(&pool));
    if (!measured || (isCancelled && isCancelled()))
        return std::nullopt;
    // Only regular files report a logical size: a folder holding none has none.
    const std::optional<qint64> logical = measured->files > 0 ? std::optional(measured->logicalBytes) : std::nullopt;
    return FolderItem{path, true, measured->bytes, logical, measured->files, entry.modifiedAt,
        FolderBreakdown::classify(path, catalogue)};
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
    std::vector<std::optional<FolderItem>> results(children.size());
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    Base::ParallelEach::run(pool, qsizetype(children.size()), [&](qsizetype index) {
        if (isCancelled && isCancelled())
            return;
        results[size_t(index)] = measureChild(prefix + children[size_t(index)].name, children[size_t(index)], catalogue, isCancelled, pool);
    });
    QList<FolderItem> items;
    for (const auto& result : results) {
        if (result)
            items.append(*result);
    }
    std::stable_sort(items.begin(), items.end(), [](const FolderItem& left, const FolderItem& right) {
        return left.allocatedBytes > right.allocatedBytes;
    });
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
