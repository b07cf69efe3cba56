#pragma once

#include <QString>
#include <QUrl>

namespace Base {

// One row of a storage breakdown, filled from a directory measurement.
struct StorageEntry {
    QUrl url; // also its identity
    QString name;
    qint64 bytes = 0;
    qint64 fileCount = 0;
    bool isDirectory = false;

    bool operator==(const StorageEntry&) const = default;
};

} // namespace Base
