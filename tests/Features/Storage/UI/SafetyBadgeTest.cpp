#include "Core/Appearance/Tint.h"
#include "UI/Kit/SafetyBadge.h"

#include <gtest/gtest.h>

TEST(SafetyBadge, SaysEachLevelInItsColour)
{
    struct Case {
        Core::ReclaimableSafety safety;
        const char* text;
        QColor colour;
    };
    for (const Case& c : {Case{Core::ReclaimableSafety::regenerates, "Rebuilds itself", Core::Tints::colour(Core::Tint::green)},
                          Case{Core::ReclaimableSafety::redownloads, "Downloads again", Core::Tints::colour(Core::Tint::orange)},
                          Case{Core::ReclaimableSafety::losesState, "Holds real data", QColor(0xe0, 0x3e, 0x36)}}) {
        const UI::SafetyBadge badge(c.safety);
        EXPECT_EQ(badge.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(badge.tint(), c.colour) << c.text;
        EXPECT_EQ(badge.accessibleName(), QString::fromUtf8(c.text));
    }
}

TEST(SafetyBadge, AGivenWidthKeepsTheCapsuleAtTheLeadingEdge)
{
    UI::SafetyBadge natural(Core::ReclaimableSafety::redownloads);
    natural.resize(natural.sizeHint());
    EXPECT_EQ(natural.capsuleRect(), natural.rect());
    EXPECT_EQ(natural.font().pixelSize(), 9);

    UI::SafetyBadge framed(Core::ReclaimableSafety::redownloads, 110);
    framed.resize(framed.sizeHint());
    EXPECT_EQ(framed.width(), 110);
    EXPECT_EQ(framed.capsuleRect().left(), 0);
    EXPECT_EQ(framed.capsuleRect().size(), natural.size());

    framed.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(framed.capsuleRect().right(), 109);
}
