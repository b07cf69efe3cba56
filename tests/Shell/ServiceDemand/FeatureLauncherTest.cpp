#include "Shell/ServiceDemand/FeatureLauncher.h"

#include <gtest/gtest.h>

using S = BackgroundService;

namespace {

// Services that only remember whether they run, and a log of every call.
struct Services {
    QHash<S, bool> running;
    QStringList calls;

    FeatureLauncher::Control control(S service)
    {
        const QString name = BackgroundServices::rawValue(service);
        return {[this, service] { return running.value(service); },
                [this, service, name] { running[service] = true; calls << QStringLiteral("start ") + name; },
                [this, service, name] { running[service] = false; calls << QStringLiteral("stop ") + name; },
                {}};
    }
};

} // namespace

TEST(FeatureLauncher, StartsWhatIsNeededAndStopsTheRestInOrder)
{
    ServiceDemandInputs inputs;
    Services services;
    FeatureLauncher launcher([&] { return inputs; });
    for (S service : FeatureLauncher::visitOrder())
        launcher.setControl(service, services.control(service));

    inputs.windowShowsSystem = true;
    launcher.reconcile();
    EXPECT_EQ(services.calls, (QStringList{QStringLiteral("start systemMonitor"), QStringLiteral("start networkMonitor")}));

    services.calls.clear();
    launcher.reconcile();
    EXPECT_TRUE(services.calls.isEmpty());

    for (S service : FeatureLauncher::visitOrder())
        services.running[service] = true;
    inputs = {};
    services.calls.clear();
    launcher.reconcile();
    EXPECT_EQ(services.calls.size(), FeatureLauncher::visitOrder().size());
    EXPECT_EQ(services.calls.first(), QStringLiteral("stop systemMonitor"));
    EXPECT_EQ(services.calls.last(), QStringLiteral("stop menuBarSections"));
    EXPECT_EQ(services.calls[11], QStringLiteral("stop usb"));
}

TEST(FeatureLauncher, DemandOnlyServicesAreToldEveryTimeAndFollowUpsRunLast)
{
    ServiceDemandInputs inputs;
    QList<bool> usbConsumer;
    QStringList order;
    FeatureLauncher launcher([&] { return inputs; });
    launcher.setControl(S::usb, {{}, {}, {}, [&](bool needed) { usbConsumer << needed; order << QStringLiteral("usb"); }});
    launcher.setFollowUp(FeatureLauncher::FollowUp::settingsDrivenServices, [&](const QSet<S>&) { order << QStringLiteral("reapply"); });
    launcher.setFollowUp(FeatureLauncher::FollowUp::inputSource, [&](const QSet<S>& needed) {
        order << (needed.contains(S::inputSource) ? QStringLiteral("input on") : QStringLiteral("input off"));
    });

    launcher.reconcile();
    inputs.menuBarModules = {MenuBarModule::UsbDevices, MenuBarModule::InputSource};
    launcher.reconcile();
    EXPECT_EQ(usbConsumer, (QList<bool>{false, true}));
    EXPECT_EQ(order, (QStringList{QStringLiteral("usb"), QStringLiteral("input off"), QStringLiteral("reapply"),
                                  QStringLiteral("usb"), QStringLiteral("input on"), QStringLiteral("reapply")}));
}
