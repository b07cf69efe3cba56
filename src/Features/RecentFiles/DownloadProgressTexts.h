#pragma once

#include "Features/RecentFiles/DownloadProgressItem.h"

namespace Features::RecentFiles {

// What the downloads card says of a download.
class DownloadProgressTexts {
public:
    // "Chrome", "Firefox", "Safari".
    static QString browserName(PartialDownloadName::Browser browser);
    // In progress: "12 MB  ·  1.5 MB/s  ·  Chrome  ·  Downloads" (the size
    // "size unknown" when unread, the rate only once there is one);
    // finished: "Finished  ·  240 MB  ·  Downloads".
    static QString detail(const DownloadProgressItem& item);
    // What a click shows in the file manager: the partial file, or the
    // finished one.
    static QString revealedPath(const DownloadProgressItem& item);
};

} // namespace Features::RecentFiles
