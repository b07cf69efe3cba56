#include "Features/Clipboard/ClipboardHomeTile.h"

#include <gtest/gtest.h>

using Features::Clipboard::ClipboardHomeTile;

TEST(ClipboardHomeTile, CountsTheHistorysCopies)
{
    EXPECT_EQ(ClipboardHomeTile::state(0).status, QStringLiteral("0 items"));
    EXPECT_EQ(ClipboardHomeTile::state(1).status, QStringLiteral("1 item"));
    EXPECT_EQ(ClipboardHomeTile::state(250).status, QStringLiteral("250 items"));
    EXPECT_FALSE(ClipboardHomeTile::state(250).isActive);
}
