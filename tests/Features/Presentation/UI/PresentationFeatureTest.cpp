#include "Features/Presentation/UI/PresentationFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Presentation/PresentationMode.h"
#include "Features/Presentation/PresentationSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ClipboardHistoryPause.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/PresentationState.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using Features::Presentation::PresentationFeature;
using Features::Presentation::PresentationSettings;

namespace {

// What the keep-awake and clipboard features would lend.
struct PresentationStandIns : Shell::KeepAwakeControl, Shell::ClipboardHistoryPause {
    bool active = false;
    std::optional<bool> displayKeptOn;
    bool recording = true;
    bool paused = false;

    bool isActive() const override { return active; }
    std::optional<int> secondsRemaining() const override { return std::nullopt; }
    void activate(std::optional<double>, bool keepsDisplayOn) override
    {
        active = true;
        displayKeptOn = keepsDisplayOn;
    }
    void deactivate() override { active = false; }
    void toggle() override { active = !active; }
    void watch(QObject*, std::function<void()>) override {}
    bool isRecording() const override { return recording && !paused; }
    void setPaused(bool on) override { paused = on; }
};

} // namespace

// Presenting keeps the computer and its display awake and pauses the
// history through the services their features lend, undoes both when it
// ends, and is itself lent as whether the screen is being shown.
TEST(PresentationFeature, PresentingActsThroughTheLentServicesAndIsLentItself)
{
    TemporaryHome home;
    FeatureTestContext features;
    features.defaults().rules().write(PresentationSettings::Declared::hidesDesktop, false);
    PresentationStandIns others;
    features.context().services.provide<Shell::KeepAwakeControl>(others);
    features.context().services.provide<Shell::ClipboardHistoryPause>(others);
    auto& presentation = features.install<PresentationFeature>(features.fakes(), features.defaults());
    const Shell::ServiceRef<Shell::PresentationState> state(features.context().services);
    ASSERT_TRUE(state);

    presentation.mode().start();
    EXPECT_TRUE(state->isPresenting());
    EXPECT_TRUE(others.active);
    EXPECT_EQ(others.displayKeptOn, true);
    EXPECT_TRUE(others.paused);
    presentation.mode().stop();
    EXPECT_FALSE(state->isPresenting());
    EXPECT_FALSE(others.active);
    EXPECT_FALSE(others.paused);

    // A keep-awake the person started outlives the presentation.
    others.active = true;
    presentation.mode().start();
    presentation.mode().stop();
    EXPECT_TRUE(others.active);
}

// Without keep awake or the clipboard history in the build, presenting
// leaves them be.
TEST(PresentationFeature, PresentingWithoutTheOtherFeaturesLeavesThemBe)
{
    TemporaryHome home;
    FeatureTestContext features;
    features.defaults().rules().write(PresentationSettings::Declared::hidesDesktop, false);
    auto& presentation = features.install<PresentationFeature>(features.fakes(), features.defaults());
    presentation.mode().start();
    EXPECT_TRUE(presentation.mode().isOn());
    presentation.mode().stop();
    EXPECT_FALSE(presentation.mode().isOn());
}
