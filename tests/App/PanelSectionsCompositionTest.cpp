#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/AllPanelSections.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

// Each panel section is brought once, by its feature, with its description:
// title, symbol, summary, the palette's words, its page and its tile's line
// without a service, as the panel, the settings, the hub and the palette
// show them; and with its view and its tile.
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

    const QList<Shell::Contributions::PanelSection> expected = Tests::allPanelSections();
    ASSERT_EQ(expected.size(), qsizetype(Core::allCases<Core::PanelSection>().size()));
    for (const Shell::Contributions::PanelSection& wanted : expected) {
        SCOPED_TRACE(Core::nameOf(wanted.section).toStdString());
        const Shell::Contributions::PanelSection* found = contributions.panelSection(wanted.section);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->title, wanted.title);
        EXPECT_EQ(found->symbol, wanted.symbol);
        EXPECT_EQ(found->summary, wanted.summary);
        EXPECT_EQ(found->keywords, wanted.keywords);
        EXPECT_EQ(found->page, wanted.page);
        EXPECT_EQ(found->missingTile, wanted.missingTile);
    }
}
