#include "Features/Storage/Find/FoundFileStaging.h"

#include "Features/Storage/Stage/CleanupRules.h"

namespace Features::Storage {

StagedItem FoundFileStaging::staged(const Core::FoundFile& file)
{
    return {file.url.path(),
            QStringLiteral("Found in Find"),
            file.bytes,
            ReclaimableItem::Safety::losesState,
            QStringLiteral("A file you chose by hand. Nothing rebuilds it; only the Trash brings it back."),
            QStringLiteral("Found files")};
}

bool FoundFileStaging::canStage(const Core::FoundFile& file, const CleanupRules& rules)
{
    return rules.isAllowed(file.url.path());
}

} // namespace Features::Storage
