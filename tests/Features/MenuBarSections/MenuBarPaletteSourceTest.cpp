#include "Features/MenuBarSections/MenuBarPaletteSource.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"

#include <gtest/gtest.h>

using namespace Features::MenuBarSections;

TEST(MenuBarPaletteSource, BothRowsSayWhyTheTrayCannotHideIcons)
{
    MenuBarSectionsService service;
    MenuBarPaletteSource source(service);
    const QList<Shell::Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).id(), QStringLiteral("menuBar.toggle"));
    EXPECT_EQ(rows.at(0).title(), QStringLiteral("Show hidden tray icons"));
    EXPECT_FALSE(rows.at(0).isSearchOnly());
    EXPECT_EQ(rows.at(1).id(), QStringLiteral("menuBar.showAll"));
    EXPECT_TRUE(rows.at(1).isSearchOnly());
    for (const Shell::Action& row : rows)
        EXPECT_EQ(row.requirement(), MenuBarSectionsService::unavailableReason());
}
