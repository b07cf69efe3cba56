#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/UI/RadialMenuView.h"
#include "Features/RadialMenu/UI/RadialRingShapes.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <numbers>

using Features::RadialMenu::RadialMenuModel;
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

// Eight wedges leave each label about 71 pixels, which the usual labels fit
// whole at the ring's 10.5-pixel type.
TEST(RadialMenuView, LabelsOfEightWedgesFitTheirWidth)
{
    RadialMenuModel model;
    model.load({}, 8);
    RadialMenuView view(model);
    const double width = RadialMenuModel::labelWidth(model.geometry());
    EXPECT_NEAR(width, 71.01, 0.01);
    const QFontMetricsF metrics(view.labelFont());
    for (const char* label : {"Clipboard", "Screenshot", "Copy Text", "Scratchpad", "Keep awake", "Dark mode"})
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(label)), width) << label;
}
