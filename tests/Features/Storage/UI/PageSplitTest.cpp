#include "UI/Kit/PageSplit.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using UI::PageSplit;

TEST(PageSplit, ShowsTheSideColumnFromItsMinimumWidthOn)
{
    struct Case {
        int offered;
        bool side;
    };
    for (const Case& c : {Case{700, true}, Case{699, false}, Case{1200, true}, Case{0, false}})
        EXPECT_EQ(UI::PageSplit::showsSide(c.offered, 700), c.side) << c.offered;

    int built = 0;
    UI::PageSplit split(700, 16, new QLabel("main"), [&] {
        ++built;
        auto* side = new QLabel("side");
        side->setFixedWidth(200);
        return side;
    });
    split.resize(700, 400);
    split.show();
    ASSERT_NE(split.side(), nullptr);
    EXPECT_EQ(split.side()->geometry(), QRect(700 - 200, 0, 200, 400));
    EXPECT_EQ(split.main()->geometry(), QRect(0, 0, 700 - 200 - 16, 400));

    QPointer<QWidget> first = split.side();
    split.resize(699, 400);
    EXPECT_EQ(split.side(), nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(split.main()->geometry(), QRect(0, 0, 699, 400));

    split.resize(900, 400);
    ASSERT_NE(split.side(), nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_LT(split.minimumSizeHint().width(), 700);
}
