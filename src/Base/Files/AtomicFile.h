#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QString>

namespace Base {

// How every store writes its file: a temporary file created owner-only,
// written, synced and renamed over the old one, so a crash never leaves a
// half-written store and the data is never readable by others. A store file
// that is a symbolic link stays one: the write goes to the link's target.
class AtomicFile {
public:
    // The failure is the system's reason, e.g. "No space left on device".
    static Result<void> write(const QString& path, const QByteArray& data, int permissions = 0600);

    // Removes the temporaries a write killed midway left beside the store
    // file: "<name>.XXXXXX" regular files of ours. Only for a store opening,
    // before it writes.
    static void removeStaleTemporaries(const QString& path);

    // Moves a store file that cannot be read out of the way, so that the next
    // save cannot overwrite the person's data. Gives the new path, or why the
    // file could not be moved. Through a link, the target is moved.
    static Result<QString> moveAside(const QString& path);
};

} // namespace Base
