#include "UI/Kit/TextStyle.h"

#include <QLabel>

#include <gtest/gtest.h>

// Text from outside (a captured header, a device name) is shown as it is,
// never as markup, at the size asked for.
TEST(TextStyle, PlainLabelsShowMarkupAsTextAtTheirPointSize)
{
    QWidget parent;
    QLabel* label = UI::TextStyle::plainLabel(QStringLiteral("<b>x</b>"), 10.5, &parent);
    EXPECT_EQ(label->parent(), &parent);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>x</b>"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 10.5);

    QLabel* sized = UI::TextStyle::label(QStringLiteral("<i>y</i>"), 13, &parent);
    EXPECT_EQ(sized->textFormat(), Qt::PlainText);
    EXPECT_EQ(sized->font().pixelSize(), 13);
}
