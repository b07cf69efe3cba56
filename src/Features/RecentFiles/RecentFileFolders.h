#pragma once

#include "Features/RecentFiles/WatchedFolder.h"

#include <QList>

#include <optional>

namespace Features::RecentFiles {

// Which folders to watch: Downloads, then the folder screenshots go to.
class RecentFileFolders {
public:
    static std::optional<QString> downloads();
    // Pictures/Screenshots, where this system's captures are kept, when it
    // is a folder; else the Desktop.
    static std::optional<QString> screenshotLocation();
    // Where a capture is saved: the location above, and when neither folder
    // exists yet (a new home), Pictures/Screenshots, made on the spot.
    static std::optional<QString> screenshotFolderForSaving();
    static QList<WatchedFolder> current();

    // A capture folder that is missing or not a folder gives the Desktop.
    static std::optional<QString> screenshotLocationFrom(const QString& captureFolder, const std::optional<QString>& desktop);
    // The capture folder when neither it nor the Desktop is a folder yet.
    static std::optional<QString> savingLocationFrom(const QString& captureFolder, const std::optional<QString>& desktop);
    // Both resolved, labelled, and the second left out when it is the first.
    static QList<WatchedFolder> foldersFrom(const std::optional<QString>& downloads,
                                            const std::optional<QString>& screenshots);
};

} // namespace Features::RecentFiles
