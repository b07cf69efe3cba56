#pragma once

#include "Shell/ServiceDemand/BackgroundService.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"

#include <QHash>
#include <QMap>

#include <functional>

namespace Shell {

// Starts the background services that are needed and not running, stops
// those running and no longer needed, then lets the services that follow
// their own switches and the settings-driven ones apply themselves. Cheap and
// idempotent: every change that can alter the demand calls it.
class FeatureLauncher {
public:
    // How the launcher drives one service; each feature registers its own.
    struct Control {
        std::function<bool()> isRunning;
        std::function<void()> start;
        std::function<void()> stop;
        // Told the demand on every reconcile instead of start and stop.
        std::function<void(bool needed)> apply;
    };

    // What runs after the demand-driven services, in this order.
    enum class FollowUp {
        quitOnClose, notificationMirror, inputSource, trashLeftovers, wallpaperShuffle, settingsDrivenServices,
    };

    explicit FeatureLauncher(std::function<ServiceDemandInputs()> inputs);

    void setControl(BackgroundService service, Control control);
    void setFollowUp(FollowUp step, std::function<void(const QSet<BackgroundService>& needed)> action);

    void reconcile();

    // The order in which the demand-driven services are visited.
    static const QList<BackgroundService>& visitOrder();

private:
    std::function<ServiceDemandInputs()> m_inputs;
    QHash<BackgroundService, Control> m_controls;
    QMap<FollowUp, std::function<void(const QSet<BackgroundService>&)>> m_followUps;
};

} // namespace Shell
