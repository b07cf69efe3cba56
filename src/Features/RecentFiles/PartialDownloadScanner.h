#pragma once

#include "Features/RecentFiles/PartialDownloadScan.h"

#include <QList>
#include <QStringList>

namespace Features::RecentFiles {

// Finds the partial downloads lying directly in the given folders. Reads the
// file system: call it off the GUI thread.
class PartialDownloadScanner {
public:
    // Sorted by path; folders that cannot be listed are passed over.
    static QList<PartialDownloadScan> scan(const QStringList& folders);
    // The largest plain file in a download package other than its
    // "Info.plist": the data being received. None when there is none.
    static std::optional<qint64> packageBytes(const QString& package);
};

} // namespace Features::RecentFiles
