#include "Features/Timers/UI/TimersFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Timers/FocusDoNotDisturb.h"
#include "Features/Timers/FocusTransition.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <QDir>

#include <gtest/gtest.h>

using Features::Timers::TimersFeature;

namespace {

void runTimersLaunchStep(const Shell::Contributions& contributions)
{
    for (const Shell::Contributions::Launch& launch : contributions.launchSteps())
        if (launch.step == Shell::LaunchStep::installTimerAndWaterCoordinators)
            launch.run();
}

} // namespace

// A run that ended in a focus stretch left Do Not Disturb switched on: the
// next launch keeps it on while that stretch goes on, as the stored timers
// say, and puts it back where none does.
TEST(TimersFeatureLaunch, KeepsDoNotDisturbOnOnlyWhileTheStretchItWasOnForGoesOn)
{
    for (const bool stretchGoesOn : {true, false}) {
        SCOPED_TRACE(stretchGoesOn ? "a stretch goes on" : "no stretch goes on");
        TemporaryHome home;
        Platform::Fake::FakeBackends fakes;
        Platform::Fake::FakeDoNotDisturb& desktop = fakes.desktop().doNotDisturb();
        desktop.on = false;
        if (stretchGoesOn) {
            // The run that ended mid-stretch, without its teardown.
            FeatureTestContext features(fakes);
            auto& timers = features.install<TimersFeature>(features.fakes(), features.defaults());
            runTimersLaunchStep(features.contributions());
            timers.service().startFocus(25 * 60);
            ASSERT_TRUE(eventually([&] { return desktop.on == true; }));
            timers.service().store().flush();
        } else {
            Core::SystemStateRecord record(
                QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json")));
            Features::Timers::FocusDoNotDisturb dnd(desktop, record);
            dnd.workChanged(Features::Timers::FocusTransition::workStarted);
            ASSERT_TRUE(eventually([&] { return !dnd.isBusy() && desktop.on == true; }));
        }

        FeatureTestContext features(fakes);
        features.install<TimersFeature>(features.fakes(), features.defaults());
        const int sets = desktop.sets;
        runTimersLaunchStep(features.contributions());
        ASSERT_TRUE(eventually([&] { return desktop.sets == sets + 1; }));
        EXPECT_EQ(desktop.on, stretchGoesOn);
    }
}
