#include "Features/RecentFiles/RecentFilesHomeTile.h"

#include <gtest/gtest.h>

using Features::RecentFiles::RecentFile;
using Features::RecentFiles::RecentFilesHomeTile;

TEST(RecentFilesHomeTile, TheNewestFilesNameOrNothingNew)
{
    EXPECT_EQ(RecentFilesHomeTile::state({}).status, QStringLiteral("Nothing new"));
    RecentFile newest;
    newest.name = QStringLiteral("Screenshot 2026-12-17.png");
    RecentFile older;
    older.name = QStringLiteral("report.pdf");
    EXPECT_EQ(RecentFilesHomeTile::state({newest, older}).status, newest.name);
}
