#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Media {

class MediaService;
class MediaSettings;
class MediaPaletteSource;

// Media control: owns the one service the palette's media rows call, and
// declares its setting.
class MediaFeature : public Shell::FeatureModule {
public:
    MediaFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~MediaFeature() override;

    void install(UI::FeatureContext& context);

    MediaService& service() { return *m_service; }

private:
    std::unique_ptr<MediaService> m_service;
    std::unique_ptr<MediaSettings> m_settings;
    std::unique_ptr<MediaPaletteSource> m_paletteRows;
};

} // namespace Features::Media
