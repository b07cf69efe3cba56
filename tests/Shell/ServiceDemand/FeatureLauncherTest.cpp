#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"

#include <gtest/gtest.h>

using S = Shell::BackgroundService;

namespace {

// Services that only remember whether they run, and a log of every call.
struct Services {
    QHash<S, bool> running;
    QStringList calls;

    Shell::FeatureLauncher::Control control(S service)
    {
        const QString name = Shell::BackgroundServices::rawValue(service);
        return {[this, service] { return running.value(service); },
                [this, service, name] { running[service] = true; calls << QStringLiteral("start ") + name; },
                [this, service, name] { running[service] = false; calls << QStringLiteral("stop ") + name; },
                {}};
    }
};

} // namespace

TEST(FeatureLauncher, StartsWhatIsNeededAndStopsTheRestInOrder)
{
    Shell::ServiceDemandInputs inputs;
    Services services;
    Shell::Contributions contributions;
    for (S service : Shell::FeatureLauncher::visitOrder())
        contributions.add(Shell::Contributions::Service{service, services.control(service)});
    Shell::FeatureLauncher launcher(contributions, [&] { return inputs; });

    inputs.windowShowsSystem = true;
    launcher.reconcile();
    EXPECT_EQ(services.calls, (QStringList{QStringLiteral("start systemMonitor"), QStringLiteral("start networkMonitor")}));

    services.calls.clear();
    launcher.reconcile();
    EXPECT_TRUE(services.calls.isEmpty());

    for (S service : Shell::FeatureLauncher::visitOrder())
        services.running[service] = true;
    inputs = {};
    services.calls.clear();
    launcher.reconcile();
    EXPECT_EQ(services.calls.size(), Shell::FeatureLauncher::visitOrder().size());
    EXPECT_EQ(services.calls.first(), QStringLiteral("stop systemMonitor"));
    EXPECT_EQ(services.calls.last(), QStringLiteral("stop menuBarSections"));
    EXPECT_EQ(services.calls[11], QStringLiteral("stop usb"));
}

TEST(FeatureLauncher, DemandOnlyServicesAreToldEveryTimeAndFollowUpsRunLast)
{
    Shell::ServiceDemandInputs inputs;
    QList<bool> usbConsumer;
    QStringList order;
    Shell::Contributions contributions;
    contributions.add(Shell::Contributions::Service{
        S::usb, {{}, {}, {}, [&](bool needed) { usbConsumer << needed; order << QStringLiteral("usb"); }}});
    using Step = Shell::FeatureLauncher::FollowUp;
    // Added out of step order, and two features at one step: steps run in
    // their order, a step's entries in the order they were added.
    contributions.add(Shell::Contributions::FollowUp{Step::settingsDrivenServices,
                                                     [&](const QSet<S>&) { order << QStringLiteral("reapply"); }});
    contributions.add(Shell::Contributions::FollowUp{Step::inputSource, [&](const QSet<S>& needed) {
        order << (needed.contains(S::inputSource) ? QStringLiteral("input on") : QStringLiteral("input off"));
    }});
    contributions.add(Shell::Contributions::FollowUp{Step::settingsDrivenServices,
                                                     [&](const QSet<S>&) { order << QStringLiteral("reapply 2"); }});
    Shell::FeatureLauncher launcher(contributions, [&] { return inputs; });

    launcher.reconcile();
    inputs.menuBarModules = {Core::MenuBarModule::usbDevices, Core::MenuBarModule::inputSource};
    launcher.reconcile();
    EXPECT_EQ(usbConsumer, (QList<bool>{false, true}));
    EXPECT_EQ(order, (QStringList{QStringLiteral("usb"), QStringLiteral("input off"), QStringLiteral("reapply"),
                                  QStringLiteral("reapply 2"), QStringLiteral("usb"), QStringLiteral("input on"),
                                  QStringLiteral("reapply"), QStringLiteral("reapply 2")}));
}
