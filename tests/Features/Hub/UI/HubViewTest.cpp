#include "Features/Hub/UI/HubView.h"

#include "Features/Hub/HubModel.h"
#include "Features/Hub/UI/HubTileButton.h"
#include "Support/DrawnColours.h"
#include "Support/ShownPicture.h"
#include "UI/Panel/Buttons/PanelButton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

using namespace Features::Hub;

namespace {

QList<HubTile> hubViewTiles(int count)
{
    QList<HubTile> tiles;
    for (int i = 0; i < count; ++i)
        tiles.append(HubTile{QStringLiteral("t%1").arg(i), QStringLiteral("Tile %1").arg(i), QStringLiteral("square"), {},
                             std::nullopt, std::nullopt, std::nullopt});
    return tiles;
}

struct HubViewFixture {
    HubModel model;
    QList<QString> opened;
    QList<QString> fixed;
    HubView view{model, {[this](const HubTile& tile) { opened.append(tile.id); },
                         [this](const HubTile& tile) { fixed.append(tile.id); }, {}}};
};

} // namespace

TEST(HubView, ThePagerShowsFromSixteenResultsAndItsArrowsStopAtTheEnds)
{
    HubViewFixture hub;
    hub.model.reload({}, hubViewTiles(15));
    EXPECT_FALSE(hub.view.isPagerShown());
    EXPECT_EQ(hub.view.shownTiles().size(), 15);

    hub.model.reload({}, hubViewTiles(16));
    ASSERT_TRUE(hub.view.isPagerShown());
    ASSERT_EQ(hub.view.pageDots().size(), 2);
    EXPECT_FALSE(hub.view.previousPage()->isEnabled());
    EXPECT_TRUE(hub.view.nextPage()->isEnabled());
    hub.view.nextPage()->click();
    EXPECT_EQ(hub.view.shownTiles().size(), 1);
    EXPECT_EQ(hub.view.shownTiles()[0]->tile().id, QStringLiteral("t15"));
    EXPECT_TRUE(hub.view.previousPage()->isEnabled());
    EXPECT_FALSE(hub.view.nextPage()->isEnabled());
    EXPECT_EQ(hub.view.pageDots()[1]->accessibleName(), QStringLiteral("Page 2 of 2"));
    hub.view.pageDots()[0]->click();
    EXPECT_EQ(hub.model.selectedIndex(), 0);
}

TEST(HubView, DigitsOnlyWithNothingTypedAndTheEmptyStatesFollowScopeAndQuery)
{
    HubViewFixture hub;
    hub.model.reload({}, hubViewTiles(12));
    EXPECT_EQ(hub.view.shownTiles()[0]->digit(), QStringLiteral("1"));
    EXPECT_EQ(hub.view.shownTiles()[9]->digit(), QString());
    hub.view.searchField()->setText(QStringLiteral("Tile"));
    emit hub.view.searchField()->textEdited(QStringLiteral("Tile"));
    EXPECT_EQ(hub.model.query(), QStringLiteral("Tile"));
    EXPECT_EQ(hub.view.shownTiles()[0]->digit(), QString());

    hub.model.setQuery(QStringLiteral("nothing like it"));
    EXPECT_TRUE(hub.view.isShowingEmptyState());
    EXPECT_EQ(hub.view.emptyTitle(), QStringLiteral("Nothing matches"));
    EXPECT_EQ(hub.view.searchField()->text(), QStringLiteral("nothing like it"));

    hub.model.reload({}, {});
    hub.model.setScope(HubModel::Scope::favourites);
    EXPECT_EQ(hub.view.emptyTitle(), QStringLiteral("No favourites yet"));
}

TEST(HubView, ABlockedTileSelectedPutsItsReasonInTheFooterWithAFixOnlyWhenThereIsOne)
{
    HubViewFixture hub;
    QList<HubTile> tiles = hubViewTiles(3);
    tiles[1].requirement = QStringLiteral("Needs Accessibility");
    tiles[1].fixTitle = QStringLiteral("Open Settings");
    tiles[2].requirement = QStringLiteral("Not set up");
    hub.model.reload({}, tiles);
    EXPECT_EQ(hub.view.footerText(), QStringLiteral("1 to 9 open a tile, Tab switches Favourites and All"));
    EXPECT_TRUE(hub.view.fixButton()->isHidden());

    hub.view.shownTiles()[1]->click();
    EXPECT_EQ(hub.opened, QList<QString>{QStringLiteral("t1")});
    EXPECT_EQ(hub.model.selected()->id, QStringLiteral("t1"));
    EXPECT_TRUE(hub.view.shownTiles()[1]->isSelectedTile());
    EXPECT_EQ(hub.view.footerText(), QStringLiteral("Tile 1: Needs Accessibility"));
    ASSERT_FALSE(hub.view.fixButton()->isHidden());
    EXPECT_EQ(hub.view.fixButton()->text(), QStringLiteral("Open Settings"));
    hub.view.fixButton()->click();
    EXPECT_EQ(hub.fixed, QList<QString>{QStringLiteral("t1")});
    EXPECT_EQ(hub.view.shownTiles()[1]->accessibleDescription(), QStringLiteral("Needs Accessibility"));

    hub.model.select(QStringLiteral("t2"));
    EXPECT_EQ(hub.view.footerText(), QStringLiteral("Tile 2: Not set up"));
    EXPECT_TRUE(hub.view.fixButton()->isHidden());
}

// The panel as a person sees it, each picture checked for what it must show:
// favourites with the first selected, All with its pager, a search without
// match, and a blocked tile selected with its fix.
TEST(HubView, PicturesShowTitlesTheSelectionThePagerTheEmptyStateAndTheFix)
{
    HubViewFixture hub;
    QList<HubTile> all = hubViewTiles(18);
    all[4].requirement = QStringLiteral("Needs Accessibility");
    all[4].fixTitle = QStringLiteral("Open Settings");
    hub.model.reload(all.mid(0, 3), all);

    QImage picture = shownPicture(hub.view, {HubView::panelWidth, HubView::panelHeight}, QStringLiteral("hub-favourites.png"));
    ASSERT_EQ(hub.view.shownTiles().size(), 3);
    const QColor highlight = hub.view.palette().color(QPalette::Highlight);
    for (int index = 0; index < 3; ++index) {
        const HubTileButton& tile = *hub.view.shownTiles()[index];
        const QRect drawn = drawnRect(hub.view, tile, picture);
        // The title's band, below the symbol.
        const QRect title(drawn.left() + 8, drawn.top() + 40, drawn.width() - 16, 18);
        EXPECT_GT(coloursIn(picture, title), 4) << "no title drawn on tile " << index;
        const QColor edge = picture.pixelColor(drawn.left() + 4, drawn.center().y());
        EXPECT_EQ(edge == highlight, index == 0) << "tile " << index << " " << edge.name().toStdString();
    }
    const QRect firstTitle = drawnRect(hub.view, *hub.view.shownTiles()[0], picture).adjusted(8, 40, -8, 0);
    const QRect secondTitle = drawnRect(hub.view, *hub.view.shownTiles()[1], picture).adjusted(8, 40, -8, 0);
    EXPECT_NE(picture.copy(firstTitle.left(), firstTitle.top(), firstTitle.width(), 18),
              picture.copy(secondTitle.left(), secondTitle.top(), secondTitle.width(), 18));

    hub.model.setScope(HubModel::Scope::all);
    picture = shownPicture(hub.view, {HubView::panelWidth, HubView::panelHeight}, QStringLiteral("hub-all-pager.png"));
    ASSERT_TRUE(hub.view.isPagerShown());
    EXPECT_EQ(hub.view.shownTiles().size(), 15);
    for (QAbstractButton* dot : hub.view.pageDots())
        EXPECT_GT(coloursIn(picture, drawnRect(hub.view, *dot, picture)), 1) << "a page dot is not drawn";

    hub.model.setQuery(QStringLiteral("nothing like it"));
    picture = shownPicture(hub.view, {HubView::panelWidth, HubView::panelHeight}, QStringLiteral("hub-no-match.png"));
    ASSERT_TRUE(hub.view.isShowingEmptyState());
    const QLabel* empty = nullptr;
    for (const QLabel* label : hub.view.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Nothing matches") && label->isVisibleTo(&hub.view))
            empty = label;
    ASSERT_NE(empty, nullptr);
    EXPECT_GT(coloursIn(picture, drawnRect(hub.view, *empty, picture)), 4);

    hub.model.setQuery(QString());
    hub.model.select(QStringLiteral("t4"));
    picture = shownPicture(hub.view, {HubView::panelWidth, HubView::panelHeight}, QStringLiteral("hub-blocked-tile.png"));
    ASSERT_FALSE(hub.view.fixButton()->isHidden());
    EXPECT_EQ(hub.view.footerText(), QStringLiteral("Tile 4: Needs Accessibility"));
    EXPECT_GT(coloursIn(picture, drawnRect(hub.view, *hub.view.fixButton(), picture)), 4);
    const QRect blocked = drawnRect(hub.view, *hub.view.shownTiles()[4], picture);
    EXPECT_EQ(picture.pixelColor(blocked.left() + 4, blocked.center().y()), highlight);
}
