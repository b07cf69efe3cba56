#pragma once

#include <QString>

namespace Features::RecentFiles {

// The name the file manager shows for a folder: its last path component, or
// the whole path for the root.
struct FolderDisplayName {
    static QString of(const QString& path);
};

} // namespace Features::RecentFiles
