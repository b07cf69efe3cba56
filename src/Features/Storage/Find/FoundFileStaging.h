#pragma once

#include "Core/FileSearch/FoundFile.h"
#include "Features/Storage/Stage/StagedItem.h"

namespace Features::Storage {

class CleanupRules;

// How a file found by name goes on the cleanup stage, and whether it may.
class FoundFileStaging {
public:
    static StagedItem staged(const Core::FoundFile& file);
    // The stage's rules accept the file's place once its links are resolved.
    static bool canStage(const Core::FoundFile& file, const CleanupRules& rules);
};

} // namespace Features::Storage
