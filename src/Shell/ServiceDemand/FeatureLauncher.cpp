#include "Shell/ServiceDemand/FeatureLauncher.h"

#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

namespace Shell {

FeatureLauncher::FeatureLauncher(const Contributions& contributions, std::function<ServiceDemandInputs()> inputs)
    : m_contributions(contributions)
    , m_inputs(std::move(inputs))
{
}

const QList<BackgroundService>& FeatureLauncher::visitOrder()
{
    using S = BackgroundService;
    static const QList<S> order{
        S::systemMonitor, S::sensors, S::networkMonitor, S::vpn, S::battery, S::accessoryBattery, S::disks, S::ports,
        S::recentFiles, S::clipboard, S::volumeMixer, S::usb, S::timer, S::waterReminder, S::displays, S::menuBarSections,
    };
    return order;
}

void FeatureLauncher::reconcile()
{
    const QSet<BackgroundService> needed = ServiceDemand::needed(m_inputs ? m_inputs() : ServiceDemandInputs{});
    for (BackgroundService service : visitOrder()) {
        const Contributions::Service* contributed = m_contributions.service(service);
        if (!contributed)
            continue;
        const Control& control = contributed->control;
        const bool wanted = needed.contains(service);
        if (control.apply) {
            control.apply(wanted);
            continue;
        }
        const bool running = control.isRunning && control.isRunning();
        if (wanted && !running && control.start)
            control.start();
        else if (!wanted && running && control.stop)
            control.stop();
    }
    runFollowUps(needed);
}

void FeatureLauncher::runFollowUps(const QSet<BackgroundService>& needed) const
{
    static const QList<FollowUp> steps{
        FollowUp::quitOnClose,      FollowUp::notificationMirror, FollowUp::inputSource,
        FollowUp::trashLeftovers,   FollowUp::wallpaperShuffle,   FollowUp::settingsDrivenServices,
    };
    for (FollowUp step : steps) {
        for (const Contributions::FollowUp& followUp : m_contributions.followUps()) {
            if (followUp.step == step && followUp.run)
                followUp.run(needed);
        }
    }
}

} // namespace Shell
