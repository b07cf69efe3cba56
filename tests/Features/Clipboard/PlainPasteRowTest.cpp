#include "Features/Clipboard/PlainPasteRow.h"

#include <gtest/gtest.h>

using Features::Clipboard::PlainPasteRow;

TEST(PlainPasteRow, PastesIntoTheAppInFrontAndNeedsThePermissionToPost)
{
    int pasted = 0;
    const Shell::Action allowed = PlainPasteRow::row([&pasted] { ++pasted; }, true);
    EXPECT_EQ(allowed.id(), QStringLiteral("clipboard.pastePlain"));
    EXPECT_EQ(allowed.group(), QStringLiteral("Tools"));
    EXPECT_TRUE(allowed.needsFrontmostApp());
    EXPECT_EQ(allowed.requirement(), std::nullopt);
    allowed.run()();
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(PlainPasteRow::row({}, false).requirement(), QStringLiteral("Needs an X11 session"));
}
