#include "Features/KeepAwake/UI/KeepAwakeFeature.h"

#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/UI/KeepAwakeCard.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

using Features::KeepAwake::KeepAwakeFeature;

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
