#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Shell {
class PaletteSource;
}

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Camera {

class CameraPreviewController;
class CameraPreviewService;

// The camera preview: owns the service and the window's controller, declares
// the camera's settings and brings the hub's tool "tool.camera".
class CameraFeature : public Shell::FeatureModule {
public:
    CameraFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~CameraFeature() override;

    void install(UI::FeatureContext& context);

    CameraPreviewService& service() { return *m_service; }
    CameraPreviewController& controller() { return *m_controller; }

private:
    std::unique_ptr<CameraPreviewService> m_service;
    std::unique_ptr<CameraPreviewController> m_controller;
    std::unique_ptr<Shell::PaletteSource> m_paletteRow;
};

} // namespace Features::Camera
