#include "Core/Settings/Defaults.h"
#include "Features/RadialMenu/RadialMenuLauncher.h"
#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialMenuView.h"
#include "Features/RadialMenu/UI/RadialRingShapes.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Hub/HubRegistry.h"
#include "Support/DrawnTexts.h"

#include <QAbstractButton>
#include <QImage>

#include <gtest/gtest.h>

#include <numbers>

using Features::RadialMenu::RadialMenuLauncher;
using Features::RadialMenu::RadialMenuModel;
using Features::RadialMenu::RadialMenuStore;
using Features::RadialMenu::RadialMenuState;
using Features::RadialMenu::RadialMenuView;
using Features::RadialMenu::RadialRingShapes;
using Features::RadialMenu::RadialWedge;

namespace {

RadialWedge titledWedge(const QString& title)
{
    return {QStringLiteral("action.") + title, title, title, QStringLiteral("star"), std::nullopt};
}

} // namespace

TEST(RadialMenuView, HighlightsTheHoveredWedgeAndNamesOnlyFilledOnes)
{
    RadialMenuModel model;
    model.load({titledWedge(QStringLiteral("Clipboard History")), titledWedge(QStringLiteral("Lock Screen")), std::nullopt}, 8);
    model.setMode(RadialMenuState::Mode::clicking);
    RadialMenuView view(model);
    view.resize(view.sizeHint());
    ASSERT_EQ(view.size(), QSize(328, 328));

    QStringList described;
    for (const QAbstractButton* element : view.findChildren<QAbstractButton*>())
        if (!element->isHidden())
            described << element->accessibleName() + "|" + element->accessibleDescription();
    EXPECT_EQ(described, (QStringList{"Clipboard History|Top", "Lock Screen|Top right"}));

    const QPointF centre(164, 164);
    const auto colourAt = [&](const QImage& picture, double angle, double radius) {
        const QPointF at = RadialRingShapes::pointAt(centre, angle, radius);
        return picture.pixelColor(at.toPoint());
    };
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const double quarterWedge = std::numbers::pi / 16;
    QImage picture = view.grab().toImage();
    EXPECT_NE(colourAt(picture, std::numbers::pi / 4 + quarterWedge, 130), highlight) << "nothing hovered yet";

    model.setHovered(1);
    picture = view.grab().toImage();
    EXPECT_EQ(colourAt(picture, std::numbers::pi / 4 + quarterWedge, 130), highlight);
    EXPECT_NE(colourAt(picture, quarterWedge, 130), highlight) << "only wedge 1";
    EXPECT_NE(colourAt(picture, std::numbers::pi / 4, 30), highlight) << "the hub stays clear";
    const auto checked = view.findChildren<QAbstractButton*>();
    EXPECT_TRUE(std::any_of(checked.cbegin(), checked.cend(), [](const QAbstractButton* b) {
        return b->isChecked() && b->accessibleName() == "Lock Screen";
    }));
}

// The ring as it first opens, on the favourites' built-in seed, and the six
// suggested wedges: each label is drawn whole, over two lines where one is
// too narrow, each line inside its wedge, in the ring and in the settings'
// small copy, read from the text the view really drew in the type it drew.
TEST(RadialMenuView, EveryDefaultLabelIsDrawnWholeInsideItsWedgeAtEightWedges)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePermissionProbe permissions;
    const Shell::Contributions contributions;
    const Shell::HubRegistry hub{contributions, defaults, permissions, {}};
    const QList<RadialWedge> favourites = RadialMenuLauncher::favouriteWedges(
        Shell::FavouritesStore::entries(Shell::FavouritesStore::seedFromHub(hub, false), hub.all(), {}));
    ASSERT_GE(favourites.size(), 8);
    QList<RadialWedge> suggested;
    for (const RadialMenuStore::Suggestion& suggestion : RadialMenuStore::suggested)
        suggested << RadialWedge{suggestion.actionID, suggestion.label, suggestion.label, QStringLiteral("star"), std::nullopt};

    for (const QList<RadialWedge>& wedges : {favourites.mid(0, 8), favourites.mid(8) + suggested}) {
        RadialMenuModel model;
        model.load({wedges.cbegin(), wedges.cend()}, 8);
        RadialMenuView view(model);
        for (const int side : {328, 203}) {
            view.resize(side, side);
            const double scale = side / model.side();
            const QList<Tests::DrawnText> texts = Tests::drawnTexts(view);
            for (int index = 0; index < wedges.size(); ++index) {
                const QString whole = RadialWedge::shortLabel(wedges.at(index).title, 1000);
                const QPainterPath shape = QTransform::fromScale(scale, scale)
                                               .map(RadialRingShapes::wedge(model.geometry(), index, {164, 164}));
                QStringList lines;
                for (const Tests::DrawnText& text : texts) {
                    if (!shape.contains(text.box.center()))
                        continue;
                    lines << text.text;
                    EXPECT_TRUE(shape.contains(text.box)) << text.text.toStdString() << " sticks out at " << side;
                }
                EXPECT_LE(lines.size(), 2) << whole.toStdString();
                EXPECT_EQ(lines.join(u' '), whole) << "at " << side;
            }
        }
    }
}
