#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Shell {
class PaletteSource;
}

namespace Features::Uninstaller {
class AppUpdatesTab;
class InstalledAppReader;
}

namespace Features::AppUpdates {

class AppUpdateDownloader;
class AppUpdateService;
class FileDigests;
class SystemUpdatesReader;

// The app update check: owns its service and what it reads with, puts its
// view in the Applications page's Updates tab, gives the service the casks
// at launch, and brings the hub's App Updates place.
class AppUpdatesFeature : public Shell::FeatureModule {
public:
    AppUpdatesFeature(Platform::Backends& platform, Uninstaller::AppUpdatesTab& tab);
    ~AppUpdatesFeature() override;

    void install(UI::FeatureContext& context);

    AppUpdateService& service() { return *m_service; }

private:
    Platform::Backends& m_platform;
    Uninstaller::AppUpdatesTab& m_tab;
    std::unique_ptr<Uninstaller::InstalledAppReader> m_reader;
    std::unique_ptr<SystemUpdatesReader> m_system;
    std::unique_ptr<FileDigests> m_digests;
    std::unique_ptr<AppUpdateDownloader> m_downloader;
    std::unique_ptr<AppUpdateService> m_service;
    std::unique_ptr<Shell::PaletteSource> m_navigationRow;
};

} // namespace Features::AppUpdates
