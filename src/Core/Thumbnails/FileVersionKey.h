#pragma once

#include <QDateTime>
#include <QString>

namespace Core {

// The key of one version of a file in the caches of previews and icons: its
// path, "|", and its modification time in seconds since 1970 as the shortest
// text of a double that reads back the same, always with a fraction ("….0").
// A rewritten file gets a new key.
struct FileVersionKey {
    static QString of(const QString& path, const QDateTime& modifiedAt);
};

} // namespace Core
