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

namespace Features::DiskImages {

class DiskImageInstallWindowController;

// Installing apps from disk images and downloaded AppImages: the "Install
// from Disk Image" window, the hub's place that opens it, and the offer to
// open it when an image or a download with an app arrives (its key, its
// switch among the Files controls and its launch step).
class DiskImagesFeature : public Shell::FeatureModule {
public:
    explicit DiskImagesFeature(Platform::Backends& platform);
    ~DiskImagesFeature() override;

    void install(UI::FeatureContext& context);

    // Nothing before `install`.
    DiskImageInstallWindowController* window() { return m_window.get(); }

private:
    Platform::Backends& m_platform;
    std::unique_ptr<DiskImageInstallWindowController> m_window;
    std::unique_ptr<Shell::PaletteSource> m_navigationRow;
};

} // namespace Features::DiskImages
