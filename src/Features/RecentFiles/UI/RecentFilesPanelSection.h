#pragma once

namespace Shell {
class Contributions;
}

namespace Features::RecentFiles {

class RecentFilesService;
class ThumbnailCache;

// Hands the panel the Recent Files section over the recent files service.
class RecentFilesPanelSection {
public:
    static void registerWith(Shell::Contributions& contributions, RecentFilesService& service, ThumbnailCache& thumbnails);
};

} // namespace Features::RecentFiles
