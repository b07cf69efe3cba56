#pragma once

#include <QString>

namespace Features::RecentFiles {

// A folder whose newest items are shown.
struct WatchedFolder {
    QString url; // links in its path resolved
    QString label; // its display name
    bool operator==(const WatchedFolder&) const = default;

    // The folder at `path`, links resolved where it exists.
    static WatchedFolder at(const QString& path);
    // The name the file manager shows: the last path component, or the
    // whole path for the root.
    static QString displayName(const QString& path);
};

} // namespace Features::RecentFiles
