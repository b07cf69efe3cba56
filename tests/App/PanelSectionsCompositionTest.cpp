#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

// Each declared panel section is brought once, by its feature, with its
// title, symbol and summary, its view and its tile; Support/AllPanelSections
// hands the other tests the descriptions as composed here.
TEST(PanelSectionsComposition, EverySectionIsBroughtWithItsDescription)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Shell::Contributions& contributions = composition.contributions();

    QList<Core::PanelSection> brought;
    for (const Shell::Contributions::PanelSection& entry : contributions.panelSections()) {
        SCOPED_TRACE(Core::nameOf(entry.section).toStdString());
        EXPECT_FALSE(brought.contains(entry.section));
        brought.append(entry.section);
        EXPECT_FALSE(entry.title.isEmpty());
        EXPECT_FALSE(entry.symbol.isEmpty());
        EXPECT_FALSE(entry.summary.isEmpty());
        EXPECT_TRUE(entry.make || entry.makeLeading);
        EXPECT_TRUE(entry.tile);
    }

    for (Core::PanelSection declared : Core::allCases<Core::PanelSection>())
        EXPECT_TRUE(brought.contains(declared)) << Core::nameOf(declared).toStdString();
}
