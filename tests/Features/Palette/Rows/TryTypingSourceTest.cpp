#include "Features/Palette/Rows/TryTypingSource.h"

#include "Features/Palette/Engine/ActionCatalogue.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::TryTypingSource;

TEST(TryTypingSource, IsAHintThatOnlyClearsTheQuery)
{
    const Action row = TryTypingSource::row();
    EXPECT_EQ(row.id(), "palette.tryTyping");
    EXPECT_EQ(row.title(), "Try typing");
    EXPECT_EQ(row.subtitle(),
              "2+2   timer 10m   :rocket   g words   ~/   > command   define word   password   uuid7");
    EXPECT_EQ(row.symbol(), "lightbulb");
    EXPECT_FALSE(row.groupHaystack());
    EXPECT_TRUE(row.keywords().isEmpty());
    EXPECT_FALSE(row.remembers());
    EXPECT_EQ(row.fillsQuery(), QString());
    EXPECT_FALSE(row.requirement());

    // The palette takes it from the catalogue when it opens.
    TryTypingSource source;
    Features::Palette::ActionCatalogue catalogue;
    catalogue.add(source);
    ASSERT_TRUE(catalogue.tryTypingRow());
    EXPECT_EQ(catalogue.tryTypingRow()->id(), "palette.tryTyping");
}
