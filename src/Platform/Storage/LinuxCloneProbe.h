#pragma once

#include "Platform/Storage/CloneProbe.h"

namespace Platform::Linux {

// Shared extents as FIEMAP reports them, on btrfs and XFS, the file systems
// here that clone: the first extent's physical place stands for the file's
// data, and the extents not marked shared are what it holds alone. Elsewhere
// nothing is known.
class LinuxCloneProbe : public CloneProbe {
public:
    std::optional<Info> read(const QString& path) const override;
};

} // namespace Platform::Linux
