#pragma once

#include "Shell/FeatureModule.h"

#include <functional>

namespace UI {
struct FeatureContext;
}

namespace Features::SettingsTransfer {

// The General pane, with the settings file section that exports the
// settings and stages an import for the next launch. `relaunch` quits and
// starts the application again.
class SettingsTransferFeature : public Shell::FeatureModule {
public:
    explicit SettingsTransferFeature(std::function<void()> relaunch);
    ~SettingsTransferFeature() override;

    void install(UI::FeatureContext& context);

private:
    std::function<void()> m_relaunch;
};

} // namespace Features::SettingsTransfer
