#pragma once

#include "Features/Storage/Scan/ReclaimableItem.h"
#include "Features/Storage/Space/FolderItem.h"

#include <QList>
#include <QSet>

#include <functional>

class QThreadPool;

namespace Features::Storage {

// What takes the space in one folder: its direct children, each measured in
// parallel (a folder with everything beneath it, never through a link),
// tagged with a kind and listed largest first, each with what of it an item
// before it holds too (hard links to one file). Keeps no state.
class FolderBreakdown {
public:
    using CancellationCheck = std::function<bool()>;
    using Exists = std::function<bool(const QString&)>;

    static const QSet<QString>& modelFolderNames();
    static const QSet<QString>& cacheFolderNames();

    // Children whose measurement a cancel cut short are left out.
    static QList<FolderItem> scan(const QString& folder, const QList<ReclaimableItem>& catalogue, QThreadPool& pool,
                                  const CancellationCheck& isCancelled);

    static FolderKind classify(const QString& folder, const QList<ReclaimableItem>& catalogue, const Exists& exists);
    static FolderKind classify(const QString& folder, const QList<ReclaimableItem>& catalogue);
};

} // namespace Features::Storage
