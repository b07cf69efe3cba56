#include "Shell/Panel/PanelSettingsModel.h"

#include "Core/Settings/Records/SectionListText.h"
#include "Shell/Panel/PanelCustomiser.h"
#include "Shell/Panel/PanelStoreFixture.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using SectionListText::text;

// The settings window's model beside the panel, on a machine without Docker.
class PanelSettingsModelTest : public ::testing::Test, protected PanelStoreFixture {
protected:
    PanelSettingsModelTest()
    {
        defaults.setPanelSections(
            SectionListText::preferences(QStringLiteral("system+ network+ timer- containers+ battery+")));
        model.reload();
        // As any writer of the choice does, so the settings model reads it.
        store.post();
        posts.clear();
    }

    // The first five entries of the stored list.
    QString stored() const { return text(defaults.panelSections().mid(0, 5)); }

    QSignalSpy posts{&store, &Shell::PanelSectionStore::didChange};
    int reconciles = 0;
    Shell::PanelSettingsModel settings{defaults, model, store, [this] { ++reconciles; }};
};

TEST_F(PanelSettingsModelTest, MovesSwapNeighboursInTheWholeListAndStopAtEitherEnd)
{
    settings.moveSection(PanelSection::system, -1);
    settings.moveSection(settings.sections().last().section, 1);
    EXPECT_EQ(posts.count(), 0);

    settings.moveSection(PanelSection::network, -1);
    EXPECT_EQ(stored(), QStringLiteral("network+ system+ timer- containers+ battery+"));
    EXPECT_EQ(model.available().mid(0, 2), (QList<PanelSection>{PanelSection::network, PanelSection::system}));
    // Off and unavailable entries move like any other.
    settings.moveSection(PanelSection::timer, 1);
    EXPECT_EQ(stored(), QStringLiteral("network+ system+ containers+ timer- battery+"));
    EXPECT_EQ(posts.count(), 2);
    EXPECT_EQ(reconciles, 2);
}

TEST_F(PanelSettingsModelTest, TwoWindowsEditingTheListInTurnLoseNothing)
{
    // The welcome window's model, which does not hear this window's notices.
    Shell::PanelSectionStore welcomeStore{defaults, model};
    Shell::PanelSettingsModel welcome{defaults, model, welcomeStore, {}};
    settings.moveSection(PanelSection::network, -1);
    welcome.setSection(PanelSection::timer, true);
    EXPECT_EQ(stored(), QStringLiteral("network+ system+ timer+ containers+ battery+"));
    welcome.moveSection(PanelSection::battery, -1);
    settings.setSection(PanelSection::system, false);
    EXPECT_EQ(stored(), QStringLiteral("network+ system- timer+ battery+ containers+"));
    EXPECT_EQ(text(welcome.sections().mid(0, 5)), QStringLiteral("network+ system+ timer+ battery+ containers+"));
}

TEST_F(PanelSettingsModelTest, TheCountLeavesOutOffAndUnavailableSectionsAndEveryOneCanGo)
{
    const int all = int(settings.sections().size());
    EXPECT_EQ(all, 15);
    const int before = settings.enabledSectionCount();
    EXPECT_FALSE(settings.isAvailable(PanelSection::containers));
    settings.setSection(PanelSection::battery, false);
    EXPECT_EQ(settings.enabledSectionCount(), before - 1);
    EXPECT_FALSE(model.available().contains(PanelSection::battery));
    EXPECT_EQ(reconciles, 1);
    settings.setSection(PanelSection::battery, false);
    EXPECT_EQ(posts.count(), 1) << "an unchanged list is not stored again";

    for (const Core::PanelSectionPreference& entry : QList(settings.sections()))
        settings.setSection(entry.section, false);
    EXPECT_EQ(settings.enabledSectionCount(), 0);
    EXPECT_TRUE(Shell::PanelSettingsModel::sectionsFooter(0, all).startsWith(QStringLiteral("0 of 15 switched on. ")));
}

TEST_F(PanelSettingsModelTest, AChangeOnThePanelIsReadBackWithoutBeingStoredOrPostedAgain)
{
    QSignalSpy changes{&settings, &Shell::PanelSettingsModel::changed};
    Shell::PanelCustomiser customiser{defaults, model, store, {[this] { ++reconciles; }, {}}};
    customiser.reorder({PanelSection::battery, PanelSection::system, PanelSection::network});
    EXPECT_EQ(settings.sections().first().section, PanelSection::battery);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(posts.count(), 1) << "only the panel's own notice";
    EXPECT_EQ(reconciles, 1);

    store.setSlider(Shell::PanelSlider::sound, false);
    EXPECT_FALSE(settings.showsSlider(Shell::PanelSlider::sound));
    EXPECT_EQ(posts.count(), 2);
}

TEST_F(PanelSettingsModelTest, SlidersAndTheReopenRuleAreStored)
{
    settings.setSlider(Shell::PanelSlider::display, false);
    EXPECT_FALSE(defaults.panelShowsDisplaySlider());
    EXPECT_FALSE(model.showsDisplaySlider());
    EXPECT_EQ(posts.count(), 1);
    EXPECT_EQ(reconciles, 0);

    EXPECT_EQ(settings.reopen(), Shell::PanelReopen::briefly);
    settings.setReopen(Shell::PanelReopen::home);
    EXPECT_EQ(fake.object(QStringLiteral("panel.reopens")), Platform::SettingsValue(QStringLiteral("home")));
    EXPECT_EQ(posts.count(), 1) << "the reopen rule posts nothing";
    EXPECT_EQ(Shell::PanelSettingsModel::reopenLabel(Shell::PanelReopen::briefly),
              QStringLiteral("Where I left it, for a minute"));
}

TEST_F(PanelSettingsModelTest, EachRowSaysWhatItKeepsRunning)
{
    EXPECT_TRUE(settings.keptRunningLine(PanelSection::system).startsWith(QStringLiteral("Keeps running: ")));
    EXPECT_EQ(settings.keptRunningLine(PanelSection::keyboard), QStringLiteral("Nothing until opened"));

    // A feature's own switch counts as the demand reads it.
    bool historyEnabled = false;
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::clipboard, {},
        [&historyEnabled](Shell::ServiceDemandInputs& inputs) { inputs.clipboardHistoryEnabled = historyEnabled; }});
    EXPECT_EQ(settings.keptRunningLine(PanelSection::clipboard), QStringLiteral("Nothing until opened"));
    historyEnabled = true;
    EXPECT_EQ(settings.keptRunningLine(PanelSection::clipboard), QStringLiteral("Keeps running: clipboard monitor"));
}

} // namespace
