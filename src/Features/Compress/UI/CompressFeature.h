#pragma once

#include "Shell/FeatureModule.h"

#include <QString>

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class Backends;
}

namespace Shell {
class TemporaryRecord;
}

namespace UI {
struct FeatureContext;
}

namespace Core {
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
    CompressFeature(Platform::Backends& platform, std::function<Core::DiskActivityLog&()> activityLog,
                    QString photoTypesHelper);
    ~CompressFeature() override;

    void install(UI::FeatureContext& context);

    CompressionEngine& engine();
    CompressionEngine* engineIfMade() const { return m_engine.get(); }

private:
    // Where copies are being made, so what a killed run left can be swept.
    std::shared_ptr<Shell::TemporaryRecord> record();
    // Off the GUI thread: the temporaries a killed run left go.
    void sweepLeftCopies();

    Platform::Backends& m_platform;
    std::function<Core::DiskActivityLog&()> m_activityLog;
    QString m_photoTypesHelper;
    std::shared_ptr<Shell::TemporaryRecord> m_record;
    std::unique_ptr<CompressionEngine> m_engine;
    std::unique_ptr<Base::QueuedWork> m_sweep;
};

} // namespace Features::Compress
