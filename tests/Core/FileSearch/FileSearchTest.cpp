#include "Core/FileSearch/FileSearch.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Platform/Search/Fake/FakeMetadataSearch.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Core::FileSearch;
using Platform::MetadataItem;

namespace {

const QString fileSearchHome = QStringLiteral("/home/ann");

MetadataItem usedItem(const QString& path, int minutesAgo)
{
    MetadataItem item;
    item.path = path;
    item.lastUsed = QDateTime(QDate(2026, 1, 1), QTime(12, 0)).addSecs(-60 * minutesAgo);
    return item;
}

QStringList fileNames(const QList<QUrl>& files)
{
    QStringList names;
    for (const QUrl& file : files)
        names.append(file.fileName());
    return names;
}

class FileSearchRun : public testing::Test {
protected:
    Platform::Fake::FakeMetadataSearch index;
    ManualGatheringClock clock;
    FileSearch search{index, clock, fileSearchHome};
    QList<QList<QUrl>> deliveries;

    FileSearch::Completion recorder()
    {
        return [this](const QList<QUrl>& files) { deliveries.append(files); };
    }
};

} // namespace

TEST(FileSearchRules, SanitisedTrimsBlanksAndDropsWildcardsQuotesAndBackslashes)
{
    EXPECT_EQ(FileSearch::sanitised(QStringLiteral(" \treport*? \t")), QStringLiteral("report"));
    EXPECT_EQ(FileSearch::sanitised(QStringLiteral("a\"b\\c")), QStringLiteral("abc"));
    EXPECT_EQ(FileSearch::sanitised(QStringLiteral("  two words ")), QStringLiteral("two words"));
    EXPECT_EQ(FileSearch::sanitised(QStringLiteral("line\n")), QStringLiteral("line\n"));
}

TEST(FileSearchRules, WorthShowingLeavesOutLibraryHiddenAndBuildFoldersByWholeComponent)
{
    const std::pair<const char*, bool> cases[] = {
        {"/home/ann/Library/Caches/x.txt", false},
        {"/home/ann/.config/y", false},
        {"/home/ann/code/app/node_modules/z.js", false},
        {"/home/ann/code/app/build/out.o", false},
        {"/home/ann/notes/.hidden", false},
        {"/Library/Fonts/a.ttf", false},
        {"/home/ann/Documents/Library Notes.txt", true},
        {"/home/ann/code/Build/x", true},
        {"/home/ann", true},
        // Another person's folder that merely starts like the home folder's path.
        {"/home/ann2/Library/x", true},
    };
    for (const auto& [path, worth] : cases)
        EXPECT_EQ(FileSearch::isWorthShowing(QString::fromUtf8(path), fileSearchHome), worth) << path;
}

TEST(FileSearchRules, RankPutsNamesStartingWithTheTermFirstKeepingEachGroupsOrder)
{
    const QList<QUrl> files{QUrl::fromLocalFile("/h/thread.txt"), QUrl::fromLocalFile("/h/README.md"),
                            QUrl::fromLocalFile("/h/my-readme.md"), QUrl::fromLocalFile("/h/readme.txt")};
    EXPECT_EQ(fileNames(FileSearch::rank(files, QStringLiteral("Read"))),
              (QStringList{"README.md", "readme.txt", "thread.txt", "my-readme.md"}));
}

TEST_F(FileSearchRun, ATermShorterThanTwoCharactersCompletesEmptyAtOnceWithoutAQuery)
{
    for (const char* term : {"a", " a ", "**", "r*?"}) {
        deliveries.clear();
        search.search(QString::fromUtf8(term), 12, recorder());
        ASSERT_EQ(deliveries.size(), 1) << term;
        EXPECT_TRUE(deliveries.first().isEmpty());
    }
    EXPECT_TRUE(index.queries().isEmpty());
}

TEST_F(FileSearchRun, AsksTheIndexForNamesInTheHomeFolderWithoutApplications)
{
    search.search(QStringLiteral("report*?"), 12, recorder());
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty(); }));
    const Platform::MetadataQuery query = index.queries().value(0);
    EXPECT_EQ(query.text, QStringLiteral("report"));
    EXPECT_EQ(query.scope, fileSearchHome);
    EXPECT_TRUE(query.excludesApplications);
    EXPECT_TRUE(query.wantsLastUse);
}

TEST_F(FileSearchRun, DeliversMostRecentlyUsedWorthShowingFilesRankedAndLimited)
{
    index.setBatches({{usedItem("/home/ann/thread.txt", 1), usedItem("/home/ann/.cache/readme", 0),
                       usedItem("/home/ann/readme.txt", 5), usedItem("/home/ann/my-readme.md", 2)},
                      {usedItem("/home/ann/README.md", 3)}});
    search.search(QStringLiteral("read"), 3, recorder());
    ASSERT_TRUE(eventually([&] { return index.finishedRuns() == 1 && !deliveries.isEmpty(); }));
    clock.advance(FileSearch::batchInterval);
    ASSERT_TRUE(eventually([&] { return deliveries.size() >= 2; }));
    // Last use orders the index's results: thread (1), my-readme (2),
    // README (3), readme.txt (5); three times the limit are read, then
    // names starting with the term come first.
    EXPECT_EQ(fileNames(deliveries.last()), (QStringList{"README.md", "readme.txt", "thread.txt"}));
}

TEST_F(FileSearchRun, TheDeadlineEndsGatheringWithWhatWasFoundAndStopsTheQuery)
{
    index.setBatches({{usedItem("/home/ann/report.pdf", 1)}});
    index.setStaysOpen(true);
    search.search(QStringLiteral("report"), 12, recorder());
    ASSERT_TRUE(eventually([&] { return deliveries.size() == 1; }));
    clock.advance(FileSearch::deadline);
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_EQ(fileNames(deliveries.last()), QStringList{"report.pdf"});
    EXPECT_TRUE(eventually([&] { return index.stoppedRuns() == 1; }));
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(FileSearchRun, ANewSearchSilencesTheOneBefore)
{
    index.setBatches({{usedItem("/home/ann/report.pdf", 1)}});
    index.setStaysOpen(true);
    QList<QList<QUrl>> first;
    search.search(QStringLiteral("report"), 12, [&](const QList<QUrl>& files) { first.append(files); });
    search.search(QStringLiteral("notes"), 12, recorder());
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty(); }));
    clock.advance(10);
    EXPECT_TRUE(eventually([&] { return index.stoppedRuns() >= 1; }));
    eventually([] { return false; }, 20); // anything still queued arrives now
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(deliveries.size(), 2); // its progress, then its final list at the deadline
}

TEST_F(FileSearchRun, AnIndexThatCannotBeSearchedGivesOneEmptyFinalListAndSaysWhy)
{
    index.setUnavailable(QStringLiteral("There is no index of file names yet."));
    search.search(QStringLiteral("report"), 12, recorder());
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveries, QList<QList<QUrl>>{{}});
    EXPECT_EQ(search.problem(), QStringLiteral("There is no index of file names yet."));
}

TEST_F(FileSearchRun, CancelStopsTheQueryAndNothingMoreIsDelivered)
{
    index.setStaysOpen(true);
    search.search(QStringLiteral("report"), 12, recorder());
    search.cancel();
    clock.advance(10);
    eventually([] { return false; }, 20); // anything still queued arrives now
    EXPECT_TRUE(deliveries.isEmpty());
    EXPECT_EQ(index.finishedRuns(), 0);
}
