#include "Features/Sound/UI/SoundFeature.h"

#include "Core/Services/CoreServices.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/ContributedSteps.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

// A rule sets an app's level through the mixer, which runs only while the
// Volume section shows; until then the step says how to switch it on.
TEST(SoundFeature, TheAppVolumeStepNeedsTheRunningMixer)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& sound = features.install<Features::Sound::SoundFeature>(features.fakes(), features.core().beat(), features.defaults());
    const QString player = QStringLiteral("org.example.Player");
    const Shell::AutomationStepInput step{.id = player, .name = QStringLiteral("Player"), .percent = 40};

    const Base::Result<void> stopped =
        performContributedStep(features.contributions(), Shell::AutomationStepKind::appVolume, step);
    EXPECT_EQ(stopped.error(), QStringLiteral("Switch on the Volume section for per-app volume"));
    EXPECT_EQ(sound.mixer().volume(player), 1.0f);

    const Shell::Contributions::Service* mixer = features.contributions().service(Shell::BackgroundService::volumeMixer);
    ASSERT_TRUE(mixer && mixer->control.start);
    mixer->control.start();
    ASSERT_TRUE(sound.mixer().isRunning());
    EXPECT_TRUE(performContributedStep(features.contributions(), Shell::AutomationStepKind::appVolume, step));
    EXPECT_FLOAT_EQ(sound.mixer().volume(player), 0.4f);
    mixer->control.stop();
}
