#pragma once

#include "Shell/ServiceDemand/BackgroundService.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"

#include <functional>

namespace Shell {

class Contributions;

// Starts the background services that are needed and not running, stops
// those running and no longer needed, then lets the services that follow
// their own switches and the settings-driven ones apply themselves. Cheap and
// idempotent: every change that can alter the demand calls it.
class FeatureLauncher {
public:
    // How the launcher drives one service; each feature contributes its own.
    struct Control {
        std::function<bool()> isRunning;
        std::function<void()> start;
        std::function<void()> stop;
        // Told the demand on every reconcile instead of start and stop.
        std::function<void(bool needed)> apply;
    };

    // The steps that run after the demand-driven services, in this order;
    // features contribute what runs at each (Contributions::FollowUp).
    enum class FollowUp {
        quitOnClose, notificationMirror, inputSource, trashLeftovers, wallpaperShuffle, settingsDrivenServices,
    };

    // The services' controls and the follow-ups are read from `contributions`
    // on every reconcile.
    FeatureLauncher(const Contributions& contributions, std::function<ServiceDemandInputs()> inputs);

    void reconcile();

    // The order in which the demand-driven services are visited.
    static const QList<BackgroundService>& visitOrder();

private:
    void runFollowUps(const QSet<BackgroundService>& needed) const;

    const Contributions& m_contributions;
    std::function<ServiceDemandInputs()> m_inputs;
};

} // namespace Shell
