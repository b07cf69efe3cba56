#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

class QThreadPool;

namespace Base {
class QueuedWork;
}

namespace Platform {
class Backends;
}

namespace Shell {
class FilePreview;
}

namespace UI {
struct FeatureContext;
class HUD;
}

namespace Platform {
class VolumeInfo;
}

namespace Core {
class DiskActivityLog;
}

namespace Features::Storage {

class CleanupStage;
class DesktopAppRegistry;
class DiskCleanupModel;
class DuplicateStager;
class SpacePageModel;
class StorageService;

// The storage pages and what they work on: the scans' service, the cleanup
// stage, the activity log, the Cleanup page's model, the duplicate stager
// and the Space page's model, each made the first time a page needs it, so
// a launch that shows no storage page reads no store and starts no scan.
// Brings the shell the Cleanup, Cleanup History, Duplicates, Find and Space
// pages; closing the main window stops a scan and a measurement that run.
class StorageFeature : public Shell::FeatureModule {
public:
    explicit StorageFeature(Platform::Backends& platform);
    ~StorageFeature() override;

    void install(UI::FeatureContext& context);

    StorageService& storage();
    // The service when a page made it already, else none.
    StorageService* storageIfMade() const { return m_storage.get(); }
    Core::DiskActivityLog& activityLog();
    CleanupStage& stage();
    DiskCleanupModel& cleanupModel();
    DuplicateStager& stager();
    SpacePageModel& space();
    // The Space page's model when the page made it already, else none.
    SpacePageModel* spaceIfMade() const { return m_space.get(); }

private:
    Shell::FilePreview& filePreview(UI::HUD& hud);

    Platform::Backends& m_platform;
    const Platform::VolumeInfo& m_volumes;
    // Made on first use; each after what it refers to, so that it goes first.
    std::unique_ptr<Core::DiskActivityLog> m_activityLog;
    std::unique_ptr<DesktopAppRegistry> m_apps;
    std::unique_ptr<StorageService> m_storage;
    std::unique_ptr<CleanupStage> m_stage;
    std::unique_ptr<DiskCleanupModel> m_cleanupModel;
    std::unique_ptr<DuplicateStager> m_stager;
    std::unique_ptr<QThreadPool> m_spacePool;
    std::unique_ptr<SpacePageModel> m_space;
    std::unique_ptr<Shell::FilePreview> m_filePreview;
    // Find's "Set as Wallpaper": the desktop's tools may not answer.
    std::unique_ptr<Base::QueuedWork> m_wallpaperWork;
};

} // namespace Features::Storage
