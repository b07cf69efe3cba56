#include "Platform/Search/RecentlyUsedFile.h"

#include <gtest/gtest.h>

using Platform::Linux::RecentlyUsedFile;

TEST(RecentlyUsedFile, TakesTheLatestDateOfEachLocalFile)
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">
  <bookmark href="file:///home/ann/My%20Notes.txt" added="2025-01-01T00:00:00Z" modified="2025-01-02T00:00:00.5Z" visited="2025-01-01T00:00:00Z">
    <info><metadata owner="http://freedesktop.org"><bookmark:applications>
      <bookmark:application name="a" exec="a" modified="2025-01-05T12:00:00Z" count="1"/>
      <bookmark:application name="b" exec="b" modified="2025-01-03T12:00:00Z" count="1"/>
    </bookmark:applications></metadata></info>
  </bookmark>
  <bookmark href="https://example.org/page" modified="2025-01-09T00:00:00Z"/>
  <bookmark href="file:///home/ann/undated.txt" modified="yesterday"/>
  <bookmark href="file:///home/ann/older.txt" modified="2024-06-01T00:00:00Z"/>
</xbel>)";
    const RecentlyUsedFile::LastUses uses = RecentlyUsedFile::parse(xml);
    EXPECT_EQ(uses.size(), 2);
    EXPECT_EQ(uses.value("/home/ann/My Notes.txt"), QDateTime(QDate(2025, 1, 5), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(uses.value("/home/ann/older.txt"), QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC));
}

TEST(RecentlyUsedFile, MalformedXmlGivesWhatCameBeforeTheFault)
{
    const QByteArray xml = R"(<xbel><bookmark href="file:///a" modified="2025-01-01T00:00:00Z"/><bookmark href=)";
    EXPECT_EQ(RecentlyUsedFile::parse(xml).keys(), QStringList{"/a"});
    EXPECT_TRUE(RecentlyUsedFile::parse("not xml at all").isEmpty());
}
