#include "UI/Kit/TextStyle.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

#include <gtest/gtest.h>

// Text from outside (a captured header, a device name) is shown as it is,
// never as markup, at the size asked for.
TEST(TextStyle, PlainLabelsShowMarkupAsText)
{
    QWidget parent;
    QLabel* label = UI::TextStyle::plainLabel(QStringLiteral("<b>x</b>"), 11, &parent);
    EXPECT_EQ(label->parent(), &parent);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(label->font().pixelSize(), 11);

    QLabel* sized = UI::TextStyle::label(QStringLiteral("<i>y</i>"), 13, &parent);
    EXPECT_EQ(sized->textFormat(), Qt::PlainText);
    EXPECT_EQ(sized->font().pixelSize(), 13);
}

// Every size is logical pixels: a half size is drawn between its neighbours,
// not a third larger as the same number in points is, and scaling keeps the
// unit the font was sized in.
TEST(TextStyle, SizesAreLogicalPixelsHalvesIncluded)
{
    const QString text = QStringLiteral("Screenshot of the whole screen");
    const auto width = [&](qreal size) { return QFontMetricsF(UI::TextStyle::font(QFont(), size)).horizontalAdvance(text); };
    QFont pixels;
    pixels.setPixelSize(11);
    EXPECT_DOUBLE_EQ(width(11), QFontMetricsF(pixels).horizontalAdvance(text));
    const QFont half = UI::TextStyle::font(QFont(), 10.5, QFont::Medium);
    EXPECT_NEAR(QFontInfo(half).pixelSize(), 10.5, 0.5);
    EXPECT_GT(width(10.5), width(10));
    EXPECT_LE(width(10.5), width(11));
    EXPECT_EQ(half.weight(), QFont::Medium);
    QFont points;
    points.setPointSizeF(10.5);
    EXPECT_GE(QFontInfo(points).pixelSize(), 14) << "the unit this replaces";

    pixels.setPixelSize(10);
    EXPECT_EQ(UI::TextStyle::scaled(pixels, 1.5).pixelSize(), 15);
    points.setPointSizeF(10);
    EXPECT_DOUBLE_EQ(UI::TextStyle::scaled(points, 0.8).pointSizeF(), 8);
}
