#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace Shell {
struct FeatureContext;
}

namespace Features::Media {

class MediaService;

// Media control: owns the one service the palette's media rows call, and
// declares its setting.
class MediaFeature : public Shell::FeatureModule {
public:
    MediaFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~MediaFeature() override;

    void install(Shell::FeatureContext& context);

    MediaService& service() { return *m_service; }

private:
    std::unique_ptr<MediaService> m_service;
};

} // namespace Features::Media
