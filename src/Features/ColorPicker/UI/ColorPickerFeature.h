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

namespace Features::ColorPicker {

class ColorPickerService;

// The colour picker: owns the service and shows the loupe as its sampler.
// Brings the hub's tool "tool.colour" and confirms a pick on the HUD.
class ColorPickerFeature : public Shell::FeatureModule {
public:
    explicit ColorPickerFeature(Platform::Backends& platform);
    ~ColorPickerFeature() override;

    void install(UI::FeatureContext& context);

    ColorPickerService& service() { return *m_service; }

private:
    Platform::Backends& m_platform;
    std::unique_ptr<ColorPickerService> m_service;
    std::unique_ptr<Shell::PaletteSource> m_toolRow;
};

} // namespace Features::ColorPicker
