#pragma once

#include "Shell/FeatureModule.h"

#include <QString>

#include <functional>
#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Storage {
class DiskActivityLog;
}

namespace Features::Compress {

class CompressionEngine;

// Media compression: the engine, made the first time the Compress page is
// shown, so a launch that never shows it opens neither libvips nor FFmpeg.
// Showing it opens neither either: the formats it offers are asked of the
// photo types helper at `photoTypesHelper`. Brings the shell the Compress
// page; closing the main window stops a batch. Keeps no settings.
class CompressFeature : public Shell::FeatureModule {
public:
    CompressFeature(Platform::Backends& platform, std::function<Storage::DiskActivityLog&()> activityLog,
                    QString photoTypesHelper);
    ~CompressFeature() override;

    void install(UI::FeatureContext& context);

    CompressionEngine& engine();
    CompressionEngine* engineIfMade() const { return m_engine.get(); }

private:
    Platform::Backends& m_platform;
    std::function<Storage::DiskActivityLog&()> m_activityLog;
    QString m_photoTypesHelper;
    std::unique_ptr<CompressionEngine> m_engine;
};

} // namespace Features::Compress
