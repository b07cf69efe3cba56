#pragma once

#include "Features/RecentFiles/RecentFile.h"
#include "Features/RecentFiles/WatchedFolder.h"

#include <QList>
#include <QStringList>

namespace Features::RecentFiles {

// Lists the direct children of the watched folders, newest first. Reads the
// file system and nothing else: call it off the GUI thread.
class RecentFilesScanner {
public:
    struct Result {
        QList<RecentFile> files; // at most the limit asked for
        QStringList denied; // labels of folders that exist but could not be listed
        bool operator==(const Result&) const = default;
    };

    // Hidden items, downloads in progress and the empty placeholder a
    // browser keeps beside its ".part" file are left out; a missing folder
    // is passed over silently.
    static Result scan(const QList<WatchedFolder>& folders, int limit);
};

} // namespace Features::RecentFiles
