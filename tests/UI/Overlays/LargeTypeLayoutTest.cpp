#include "UI/Overlays/LargeTypeLayout.h"

#include <gtest/gtest.h>

TEST(LargeTypeLayout, ShowsTheTrimmedTextCutToFourHundredCharacters)
{
    EXPECT_EQ(UI::LargeTypeLayout::shownText(QStringLiteral("   Gate 42\n")), QStringLiteral("Gate 42"));
    for (const QString& blank : {QString(), QStringLiteral("  \n\t ")})
        EXPECT_EQ(UI::LargeTypeLayout::shownText(blank), std::nullopt);

    EXPECT_EQ(UI::LargeTypeLayout::shownText(QString(1000, u'x'))->size(), 400);
    EXPECT_EQ(UI::LargeTypeLayout::shownText(QString(400, u'x'))->size(), 400);

    // Characters as a person counts them: a letter with its accent, an emoji
    // with its skin tone, each count once and are never split.
    const QString accented = QStringLiteral("e\u0301");
    EXPECT_EQ(*UI::LargeTypeLayout::shownText(accented.repeated(500)), accented.repeated(400));
    const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");
    EXPECT_EQ(*UI::LargeTypeLayout::shownText(QString(399, u'a') + thumb + QStringLiteral("bcd")),
              QString(399, u'a') + thumb);
}

TEST(LargeTypeLayout, PicksTheLargestScaleThatFitsDownToEightPercent)
{
    struct Case {
        qreal fitsUpTo;
        qreal scale;
    };
    for (const Case& c : {Case{5.0, 1.0}, Case{1.0, 1.0}, Case{0.37, 0.37}, Case{0.0801, 0.0801}, Case{0.01, 0.08}}) {
        int measured = 0;
        const qreal scale = UI::LargeTypeLayout::fittingScale([&](qreal s) {
            ++measured;
            return s <= c.fitsUpTo;
        });
        EXPECT_LE(scale, std::max(c.scale, UI::LargeTypeLayout::smallestScale)) << c.fitsUpTo;
        EXPECT_NEAR(scale, c.scale, 0.001) << c.fitsUpTo;
        EXPECT_LT(measured, 20);
    }
}

TEST(LargeTypeLayout, LeavesTheMarginsAroundThePlateAndTheText)
{
    EXPECT_EQ(UI::LargeTypeLayout::textArea(QSizeF(1440, 900)), QSizeF(1440 - 216, 900 - 216));
    EXPECT_EQ(UI::LargeTypeLayout::textArea(QSizeF(100, 100)), QSizeF(0, 0));
}
