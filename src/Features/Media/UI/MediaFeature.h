#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Media {

class MediaService;
class MediaPaletteSource;

// Media control: owns the one service the palette's media rows call.
class MediaFeature : public Shell::FeatureModule {
public:
    explicit MediaFeature(Platform::Backends& platform);
    ~MediaFeature() override;

    void install(UI::FeatureContext& context);

    MediaService& service() { return *m_service; }

private:
    std::unique_ptr<MediaService> m_service;
    std::unique_ptr<MediaPaletteSource> m_paletteRows;
};

} // namespace Features::Media
