#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/UI/RadialRingShapes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Features::RadialMenu::RadialGeometry;
using Features::RadialMenu::RadialMenuModel;
using Features::RadialMenu::RadialRingShapes;
using Features::RadialMenu::RadialWedge;

namespace {

RadialWedge wedgeWithIcon(const QString& iconPath)
{
    return {QStringLiteral("file.") + iconPath, QStringLiteral("Notes"), QStringLiteral("notes.txt"),
            QStringLiteral("doc"), iconPath};
}

} // namespace

TEST(RadialMenuModel, LoadsPositionsIconsAndClearsTheHighlight)
{
    QTemporaryDir home;
    const QString present = home.filePath(QStringLiteral("notes.txt"));
    QFile(present).open(QIODevice::WriteOnly);
    QStringList asked;
    RadialMenuModel model([&](const QString& path) -> std::optional<QIcon> {
        asked << path;
        return QIcon();
    });
    model.setHovered(2);
    model.load({wedgeWithIcon(present), std::nullopt, wedgeWithIcon(home.filePath(QStringLiteral("gone.txt")))}, 4);
    EXPECT_EQ(model.geometry(), (RadialGeometry{6, 46, 150}));
    EXPECT_EQ(model.wedges().size(), 6) << "short lists show empty positions";
    EXPECT_FALSE(model.wedge(5));
    EXPECT_EQ(asked, QStringList{present}) << "a missing file keeps its symbol";
    EXPECT_TRUE(model.icons().contains(0));
    EXPECT_FALSE(model.icons().contains(2));
    EXPECT_FALSE(model.hovered());

    RadialWedge::Slots twelve(12, wedgeWithIcon(QStringLiteral("/nowhere")));
    model.load(twelve, 12);
    EXPECT_EQ(model.wedges().size(), 10);
    EXPECT_DOUBLE_EQ(model.side(), 328);
}

TEST(RadialMenuModel, LabelWidthsAndTheHighlightsMargins)
{
    const struct {
        int count;
        double width;
    } widths[]{{6, 84}, {7, 81.04}, {8, 71.01}, {9, 66}, {10, 66}};
    for (const auto& w : widths)
        EXPECT_NEAR(RadialMenuModel::labelWidth({w.count, 46, 150}), w.width, 0.01) << w.count;

    // The highlight of wedge 1 of 8 stays 0.012 rad inside its edges and
    // 3 points off the hub and the rim.
    const RadialGeometry ring{8, 46, 150};
    const QPointF centre(164, 164);
    const QPainterPath highlight = RadialRingShapes::wedge(ring, 1, centre);
    const double eighth = std::numbers::pi / 4;
    for (const auto& [angle, radius, inside] : {std::tuple{eighth, 98.0, true}, {eighth / 2 + 0.02, 98.0, true},
                                                {eighth / 2 + 0.005, 98.0, false}, {eighth, 48.0, false},
                                                {eighth, 50.0, true}, {eighth, 148.0, false}, {eighth, 145.0, true}})
        EXPECT_EQ(highlight.contains(RadialRingShapes::pointAt(centre, angle, radius)), inside) << angle << " " << radius;
    EXPECT_EQ(RadialRingShapes::separator(ring, 0, centre).pointAtPercent(0),
              RadialRingShapes::pointAt(centre, -eighth / 2, 46));
    const QPointF top = RadialRingShapes::contentPosition(ring, 0, centre);
    EXPECT_NEAR(top.x(), 164, 1e-9);
    EXPECT_NEAR(top.y(), 164 - 98, 1e-9) << "wedge 0 sits straight up";
}
