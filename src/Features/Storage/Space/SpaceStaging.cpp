#include "Features/Storage/Space/SpaceStaging.h"

#include "Features/Storage/Stage/CleanupRules.h"

namespace Features::Storage {

StagedItem SpaceStaging::staged(const FolderItem& child)
{
    using Safety = ReclaimableItem::Safety;
    StagedItem item{child.path, QStringLiteral("Space map"), child.allocatedBytes, Safety::losesState, {}, {}};
    switch (child.kind) {
    case FolderKind::cache:
        item.safety = Safety::redownloads;
        item.category = QStringLiteral("Caches");
        item.explanation = QStringLiteral(
            "A cache, chosen from the space map. The tool that made it fills it again, downloading what it needs.");
        break;
    case FolderKind::build:
        item.safety = Safety::regenerates;
        item.category = QStringLiteral("Build output");
        item.explanation = QStringLiteral("Build output, chosen from the space map. The next build makes it again.");
        break;
    case FolderKind::aiModels:
        item.safety = Safety::redownloads;
        item.category = QStringLiteral("AI models");
        item.explanation = QStringLiteral(
            "Downloaded models, chosen from the space map. Each one has to be downloaded again before it can be used.");
        break;
    case FolderKind::other:
        item.category = child.isDirectory ? QStringLiteral("Folder") : QStringLiteral("File");
        item.explanation = QStringLiteral("Chosen from the space map. Nothing brings this back but the Trash or a backup.");
        break;
    }
    return item;
}

bool SpaceStaging::mayStage(const FolderItem& child, const CleanupRules& rules)
{
    return rules.isAllowed(child.path);
}

} // namespace Features::Storage
