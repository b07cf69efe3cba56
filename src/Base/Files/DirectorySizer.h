#pragma once

#include "Base/Result.h"

#include <QString>

#include <functional>

namespace Base {

// Measures the disk space a folder and everything below it occupies, the way
// `du` does: allocated blocks (a sparse file counts what it occupies), the
// folders' own blocks included, each inode once however many hard links reach
// it. Symbolic links are never followed; a folder that cannot be read adds
// only its own blocks. Synchronous on the caller's thread, holds no state, so
// several walks may run at once.
class DirectorySizer {
public:
    struct Measurement {
        qint64 bytes = 0; // allocated bytes on disk
        qint64 files = 0; // regular files
        bool operator==(const Measurement&) const = default;
    };

    // Called before each subfolder, and before an item whenever the file count
    // is a multiple of 1024; true stops the walk with the totals so far.
    using CancellationCheck = std::function<bool()>;

    // A folder that does not exist or cannot be opened measures 0 and 0. Fails
    // when we ran out of descriptors, as the total would then be wrong.
    static Result<Measurement> measure(const QString& folder, const CancellationCheck& isCancelled = {});
};

} // namespace Base
