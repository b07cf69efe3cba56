#include "Shell/Panel/MainPanelModel.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/SectionListText.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelTileDrag.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using SectionListText::sections;
using SectionListText::text;
using TimePoint = std::chrono::steady_clock::time_point;

// A panel over the default choice on a machine without Docker.
class MainPanelModelTest : public ::testing::Test {
protected:
    MainPanelModelTest()
    {
        contributions.add(Shell::Contributions::PanelSection{.section = PanelSection::containers, .isAvailable = [] { return false; }});
    }

    void choose(const char* choice) { defaults.setPanelSections(SectionListText::preferences(QString::fromLatin1(choice))); }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Shell::Contributions contributions;
    Shell::PanelSectionAvailability availability{defaults, contributions};
    TimePoint now = TimePoint(std::chrono::seconds(100));
    Shell::MainPanelModel model{availability, [this] { return now; }};
};

TEST_F(MainPanelModelTest, StartsAtTheHomePageWithTheAvailableSectionsAndBothSliders)
{
    EXPECT_EQ(model.section(), PanelSection::volume);
    EXPECT_EQ(model.detail(), std::nullopt);
    EXPECT_EQ(text(model.available()), QStringLiteral("system network battery clipboard disks volume displays controls"));
    EXPECT_TRUE(model.showsDisplaySlider());
    EXPECT_TRUE(model.showsSoundSlider());
    EXPECT_FALSE(model.tiles().isDragging());
}

TEST_F(MainPanelModelTest, SelectOpensOnlyASectionThePanelOffers)
{
    model.select(PanelSection::battery);
    EXPECT_EQ(model.section(), PanelSection::battery);
    EXPECT_EQ(model.detail(), PanelSection::battery);

    choose("containers+ timer- battery+");
    model.select(PanelSection::timer); // off
    model.select(PanelSection::containers); // no Docker
    EXPECT_EQ(model.section(), PanelSection::battery);
    EXPECT_EQ(model.detail(), PanelSection::battery);
    EXPECT_EQ(model.available().first(), PanelSection::battery) << "the select reloaded";
}

TEST_F(MainPanelModelTest, ReloadKeepsTheDetailAndSectionAmongTheAvailableOnes)
{
    model.select(PanelSection::network);
    choose("system+ network- battery+");
    model.reload();
    EXPECT_EQ(model.detail(), std::nullopt) << "the open section was turned off";
    EXPECT_EQ(model.section(), PanelSection::system);

    QList<Core::PanelSectionPreference> allOff;
    for (PanelSection section : Core::allCases<PanelSection>())
        allOff.append({section, false});
    defaults.setPanelSections(allOff);
    model.reload();
    EXPECT_TRUE(model.available().isEmpty());
    EXPECT_EQ(model.section(), PanelSection::system) << "kept while nothing is available";
}

TEST_F(MainPanelModelTest, AReloadWithNothingChangedPublishesNothing)
{
    QSignalSpy available(&model, &Shell::MainPanelModel::availableChanged);
    QSignalSpy display(&model, &Shell::MainPanelModel::showsDisplaySliderChanged);
    QSignalSpy sound(&model, &Shell::MainPanelModel::showsSoundSliderChanged);
    QSignalSpy section(&model, &Shell::MainPanelModel::sectionChanged);
    QSignalSpy detail(&model, &Shell::MainPanelModel::detailChanged);
    model.reload();
    EXPECT_EQ(available.count() + display.count() + sound.count() + section.count() + detail.count(), 0);

    store.setObject(Core::SettingsKeys::panelShowsSoundSlider, false);
    model.reload();
    model.reload();
    EXPECT_FALSE(model.showsSoundSlider());
    EXPECT_EQ(sound.count(), 1);
    EXPECT_EQ(available.count() + display.count(), 0);
}

TEST_F(MainPanelModelTest, EscapeCancelsADragThenLeavesTheDetailThenAsksToHide)
{
    model.select(PanelSection::system);
    const QList<PanelSection> shown = model.available();
    model.tiles().setFrame(PanelSection::system, QRectF(0, 0, 100, 50));
    model.tiles().begin(PanelSection::system, shown, {5, 5}, {5, 5});
    ASSERT_TRUE(model.tiles().isDragging());

    EXPECT_FALSE(model.escape());
    EXPECT_FALSE(model.tiles().isDragging());
    EXPECT_EQ(model.tiles().lastEnded(), now);
    EXPECT_EQ(model.detail(), PanelSection::system) << "the detail stays while a drag is cancelled";

    EXPECT_FALSE(model.escape());
    EXPECT_EQ(model.detail(), std::nullopt);
    EXPECT_TRUE(model.escape());
}

} // namespace
