#pragma once

#include "Base/Result.h"

#include <QDateTime>
#include <QString>

namespace Features::ScreenText {

// Where captures land and how they are named and kept. Every capture first
// lands in a private folder (0700, ours, no link, checked at each use) under
// a unique name; keeping copies it into the screenshot folder under a dated
// name, never replacing a file. Safe from any thread.
class CaptureFiles {
public:
    // "Tessary Captures" in "$XDG_CACHE_HOME/Tessary" (recordings can be
    // large, so not the runtime folder). Empty when it cannot be made ours.
    static QString temporaryDirectory();
    // The same under a given cache root, for tests.
    static QString temporaryDirectory(const QString& cacheRoot);

    // "<prefix>-<UUID>.<extension>" inside `folder`; not created.
    static QString temporaryPath(const QString& folder, const QString& extension, const QString& prefix);
    // Writes `bytes` to a new file (0600, exclusive, no link followed).
    static Base::Result<void> writeNew(const QString& path, const QByteArray& bytes);

    // "Tessary <kind> yyyy-MM-dd at HH.mm.ss[ n].<extension>".
    static QString keptName(const QString& kind, const QDateTime& moment, const QString& extension, int number);
    // Copies `source` into `folder` under the first free kept name, created
    // exclusively, and marks it with the capture's extended attribute.
    // Returns the new file's path.
    static Base::Result<QString> keep(const QString& source, const QString& kind, const QString& folder,
                                      const QDateTime& now);
    // Where a kept capture went, for the person: "Saved to ~/Pictures", the
    // home folder written as "~".
    static QString keptSentence(const QString& kept, const QString& home);

    // Removes the folder's entries modified more than `ageSeconds` before
    // `now`; only the folder's own entries, no link followed, errors ignored.
    static int sweep(const QString& folder, qint64 ageSeconds, const QDateTime& now);
};

} // namespace Features::ScreenText
