#include "Features/KeepAwake/UI/KeepAwakeFeature.h"

#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/UI/KeepAwakeCard.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Support/ContributedSteps.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

using Features::KeepAwake::KeepAwakeFeature;
using StepKind = Shell::AutomationStepKind;

// A rule keeps the computer awake for its length, or until switched off,
// the display as the Keep Awake settings say; a refused hold is the step's
// failure, in the service's words. Allowing sleep ends any period.
TEST(KeepAwakeFeature, ItsAutomationStepsHoldAndReleaseTheInhibitor)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& keepAwake = features.install<KeepAwakeFeature>(features.fakes(), features.defaults());
    Platform::Fake::FakeIdleInhibitor& inhibitor = features.fakes().desktop().idleInhibitor();
    const Shell::Contributions& contributions = features.contributions();

    EXPECT_TRUE(performContributedStep(contributions, StepKind::keepAwake, {.seconds = 1800}));
    EXPECT_TRUE(keepAwake.service().isActive());
    EXPECT_EQ(keepAwake.service().secondsRemaining(), 1800);
    EXPECT_TRUE(inhibitor.held.has_value());
    EXPECT_TRUE(performContributedStep(contributions, StepKind::allowSleep, {}));
    EXPECT_FALSE(keepAwake.service().isActive());
    EXPECT_FALSE(inhibitor.held);

    EXPECT_TRUE(performContributedStep(contributions, StepKind::keepAwake, {}));
    EXPECT_EQ(keepAwake.service().secondsRemaining(), std::nullopt);
    EXPECT_TRUE(keepAwake.service().isActive());

    inhibitor.refusal = QStringLiteral("Nothing here can keep this computer awake.");
    const Base::Result<void> refused = performContributedStep(contributions, StepKind::keepAwake, {.seconds = 60});
    EXPECT_EQ(refused.error(), inhibitor.refusal);
    EXPECT_FALSE(keepAwake.service().isActive());
}

// Other features reach the one service through the directory, and the
// Battery section ends with its card.
TEST(KeepAwakeFeature, LendsItsServiceAndTheBatterySectionsCard)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& keepAwake = features.install<KeepAwakeFeature>(features.fakes(), features.defaults());
    const Shell::ServiceRef<Shell::KeepAwakeControl> control(features.context().services);
    ASSERT_TRUE(control);
    EXPECT_EQ(control.get(), &keepAwake.service());

    const QList<Shell::Contributions::SectionCard> cards =
        features.contributions().sectionCards(Core::PanelSection::battery);
    ASSERT_EQ(cards.size(), 1);
    const std::unique_ptr<QWidget> card(cards.first().make());
    EXPECT_TRUE(qobject_cast<Features::KeepAwake::KeepAwakeCard*>(card.get()));
}
