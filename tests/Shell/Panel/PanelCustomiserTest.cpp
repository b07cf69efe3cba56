#include "Shell/Panel/PanelCustomiser.h"

#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SectionListText.h"
#include "Shell/Panel/PanelStoreFixture.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using Shell::PanelTileMove;
using Shell::PanelTileMoves;
using SectionListText::text;

struct MoveTitleCase {
    int index;
    QStringList titles;
};

TEST(PanelTileMoves, FiveTilesInTwoColumnsOfferTheirMovesByPlace)
{
    const MoveTitleCase cases[] = {
        {0, {"Move Right"}},
        {1, {"Move Left", "Move Down"}},
        {2, {"Move Up", "Move Right"}},
        {3, {"Move Left", "Move Down"}},
        {4, {"Move Up"}},
    };
    for (const MoveTitleCase& c : cases) {
        QStringList titles;
        for (PanelTileMove move : PanelTileMoves::available(c.index, 5))
            titles.append(PanelTileMoves::title(move, c.index, 2));
        EXPECT_EQ(titles, c.titles) << "tile " << c.index;
    }
    EXPECT_TRUE(PanelTileMoves::available(0, 1).isEmpty());
    EXPECT_EQ(PanelTileMoves::title(PanelTileMove::later, 3, 1), QStringLiteral("Move Down"));
}

// A panel over the default choice on a machine without Docker; the hooks
// write down what they were asked to do.
class PanelCustomiserTest : public ::testing::Test, protected PanelStoreFixture {
protected:
    QString stored() const { return text(defaults.panelSections()); }

    QSignalSpy posts{&store, &Shell::PanelSectionStore::didChange};
    int reconciles = 0;
    QStringList told;
    Shell::PanelCustomiser customiser{
        defaults, model, store,
        {[this] { ++reconciles; },
         [this](const QString& text, const QString& symbol) { told.append(symbol + QLatin1Char(' ') + text); }}};
};

TEST_F(PanelCustomiserTest, AReorderStoresReloadsReconcilesAndPostsOnlyWhenTheOrderChanged)
{
    defaults.setPanelSections(SectionListText::preferences(QStringLiteral("system+ timer- network+ containers+ battery+")));
    model.reload();
    customiser.reorder(model.available()); // a drag that came back to its start
    EXPECT_EQ(posts.count(), 0);
    EXPECT_EQ(reconciles, 0);

    customiser.reorder(SectionListText::sections(QStringLiteral("battery network system")));
    EXPECT_TRUE(stored().startsWith(QStringLiteral("battery+ timer- network+ containers+ system+")));
    EXPECT_EQ(text(model.available().mid(0, 3)), QStringLiteral("battery network system"));
    EXPECT_EQ(posts.count(), 1);
    EXPECT_EQ(reconciles, 1);
}

TEST_F(PanelCustomiserTest, AMovePastEitherEndStoresNothing)
{
    const QString before = stored();
    customiser.move(PanelSection::system, PanelTileMove::earlier);
    customiser.move(PanelSection::controls, PanelTileMove::later);
    customiser.move(PanelSection::timer, PanelTileMove::later);
    EXPECT_FALSE(defaults.hasStoredPanelSections());
    EXPECT_EQ(posts.count(), 0);

    customiser.move(PanelSection::system, PanelTileMove::later);
    EXPECT_TRUE(stored().startsWith(QStringLiteral("network+ system+ battery+")));
    EXPECT_EQ(model.available().first(), PanelSection::network);
    EXPECT_EQ(posts.count(), 1);
    EXPECT_EQ(reconciles, 1);
}

TEST_F(PanelCustomiserTest, HidingASectionAlwaysStoresPostsAndSaysWhereToShowItAgain)
{
    model.select(PanelSection::battery);
    customiser.hide(PanelSection::battery);
    EXPECT_FALSE(model.available().contains(PanelSection::battery)) << "the tile is gone at once";
    EXPECT_EQ(model.detail(), std::nullopt);
    EXPECT_EQ(told, QStringList{"eye.slash Battery hidden. Show it again in Settings, Sections."});

    customiser.hide(PanelSection::battery);
    EXPECT_EQ(posts.count(), 2) << "even when it was already off";
    EXPECT_EQ(reconciles, 2);
}

TEST_F(PanelCustomiserTest, ASliderSwitchIsStoredAndPostedWithoutAReconcile)
{
    store.setSlider(Shell::PanelSlider::sound, false);
    EXPECT_FALSE(defaults.panelShowsSoundSlider());
    EXPECT_FALSE(model.showsSoundSlider());
    EXPECT_TRUE(model.showsDisplaySlider());
    store.setSlider(Shell::PanelSlider::display, true);
    EXPECT_EQ(fake.object(QStringLiteral("panel.showsDisplaySlider")), Platform::SettingsValue(true));
    EXPECT_EQ(posts.count(), 2);
    EXPECT_EQ(reconciles, 0);
}

} // namespace
