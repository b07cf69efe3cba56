#pragma once

#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class ThumbnailCache;
class Defaults;
}

namespace Platform {
class Backends;
}

namespace Shell {
class FileManagerHelpers;
class PaletteSource;
}

namespace UI {
class RenameFieldPanel;
struct FeatureContext;
class HUD;
class ShareSheet;
}

namespace Features::RecentFiles {

class DownloadsMonitor;
class FileIconCache;
class RecentFilesService;
class ScreenCaptureMarker;

// Recent files: owns the folder watcher and what tells a file's kind, and,
// made on first use, the previews, the file icons and the downloads monitor.
// Brings the shell the watcher as a background service while it is in
// demand, stopped with the other monitors at teardown, the panel's Recent
// Files section (with the downloads in progress) and its home tile, and the
// settings' declarations; and the palette's downloads and file-manager rows.
class RecentFilesFeature : public Shell::FeatureModule {
public:
    RecentFilesFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~RecentFilesFeature() override;

    void install(UI::FeatureContext& context);

    RecentFilesService& service() { return *m_service; }
    ScreenCaptureMarker& marker() { return *m_marker; }
    Core::ThumbnailCache& thumbnails();
    FileIconCache& icons();
    DownloadsMonitor& downloads();

private:
    void addPaletteRows(UI::FeatureContext& context);
    RecentFilesSection::Ways sectionWays(UI::FeatureContext& context);
    // Made at the first "Share…".
    UI::ShareSheet& shareSheet(UI::HUD& hud);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<ScreenCaptureMarker> m_marker;
    std::unique_ptr<RecentFilesService> m_service;
    std::unique_ptr<Core::ThumbnailCache> m_thumbnails;
    std::unique_ptr<FileIconCache> m_icons;
    std::unique_ptr<DownloadsMonitor> m_downloads;
    std::unique_ptr<UI::ShareSheet> m_shareSheet;
    // The file-manager helpers and their rename field, made at install.
    std::unique_ptr<UI::RenameFieldPanel> m_renameField;
    std::unique_ptr<Shell::FileManagerHelpers> m_fileManagerHelpers;
    std::unique_ptr<Shell::PaletteSource> m_paletteRows;
};

} // namespace Features::RecentFiles
