#pragma once

#include "Shell/FeatureModule.h"

#include <functional>

namespace Features::LaunchAtLogin {
class LaunchAtLogin;
}

namespace UI {
struct FeatureContext;
}

namespace Features::SettingsTransfer {

// The General pane, with the settings file section that exports the
// settings and stages an import for the next launch.
class SettingsTransferFeature : public Shell::FeatureModule {
public:
    struct Lent {
        // Made on first use by its own feature.
        std::function<LaunchAtLogin::LaunchAtLogin&()> launchAtLogin;
        // Quits and starts the application again.
        std::function<void()> relaunch;
        // Shows the problem report; none hides the Support section.
        std::function<void()> reportProblem = {};
    };

    explicit SettingsTransferFeature(Lent lent);
    ~SettingsTransferFeature() override;

    void install(UI::FeatureContext& context);

private:
    Lent m_lent;
};

} // namespace Features::SettingsTransfer
