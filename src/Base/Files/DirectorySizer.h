#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>

#include <functional>

class QThreadPool;

namespace Base {

// Measures the disk space a folder and everything below it occupies, the way
// `du` does: allocated blocks (a sparse file counts what it occupies), the
// folders' own blocks included, each inode once however many hard links reach
// it. Symbolic links are never followed; a folder that cannot be read adds
// only its own blocks. Synchronous on the caller's thread, holds no state, so
// several walks may run at once; in parallel mode free threads of a pool help.
class DirectorySizer {
public:
    // An entry of several hard links that a measurement counted, so that
    // measurements of folders side by side can count it once between them.
    struct LinkedFile {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 bytes = 0; // allocated
        bool isFile = false; // a regular file
        bool operator==(const LinkedFile&) const = default;
    };

    struct Measurement {
        qint64 bytes = 0; // allocated bytes on disk
        qint64 files = 0; // regular files
        qint64 logicalBytes = 0; // the regular files' own sizes, each inode once
        qint64 skipped = 0; // entries that vanished or could not be read during the walk
        QList<LinkedFile> linked; // within the totals above
        bool operator==(const Measurement&) const = default;
    };

    // Called before each subfolder, and before an item whenever the file count
    // is a multiple of 1024; true stops the walk with the totals so far.
    // In parallel mode it is asked from several threads at once.
    using CancellationCheck = std::function<bool()>;

    struct Options {
        // Folders are listed on the calling thread and on free threads of this
        // pool; safe to use from inside the pool's own work.
        QThreadPool* pool = nullptr;
        // Mount points below the folder are neither entered nor counted.
        bool oneFileSystem = false;
    };

    // A folder that does not exist or cannot be opened measures 0 and 0. Fails
    // when we ran out of descriptors, as the total would then be wrong.
    static Result<Measurement> measure(const QString& folder, const CancellationCheck& isCancelled = {});
    static Result<Measurement> measure(const QString& folder, const CancellationCheck& isCancelled, const Options& options);
};

} // namespace Base
