#pragma once

#include "Features/Storage/Space/FolderItem.h"
#include "Features/Storage/Stage/StagedItem.h"

namespace Features::Storage {

class CleanupRules;

// What a child chosen on the Space page becomes on the cleanup stage, and
// whether the stage's rules let it go there.
class SpaceStaging {
public:
    static StagedItem staged(const FolderItem& child);
    static bool mayStage(const FolderItem& child, const CleanupRules& rules);
};

} // namespace Features::Storage
