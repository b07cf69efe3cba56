#include "Features/Palette/Sources/FileKeywordSearch.h"

#include "Features/Palette/Sources/FileKeyword.h"
#include "Core/FileSearch/ManualGatheringClock.h"
#include "Platform/Search/Fake/FakeMetadataSearch.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Palette::FileKeyword;
using Features::Palette::FileKeywordSearch;
using Result = FileKeywordSearch::Result;

namespace Features::Palette {
// Named in failures by name and count rather than as bytes.
inline void PrintTo(const FileKeywordSearch::TagUse& use, std::ostream* out)
{
    *out << use.name.toStdString() << " x" << use.count;
}
} // namespace Features::Palette

namespace {

const QString keywordHome = QStringLiteral("/home/ann");

QList<Platform::MetadataItem> keywordItems(int count, const QString& stem)
{
    QList<Platform::MetadataItem> items;
    for (int i = 0; i < count; ++i) {
        Platform::MetadataItem item;
        item.path = keywordHome + QStringLiteral("/%1%2.txt").arg(stem).arg(i);
        item.lastUsed = QDateTime(QDate(2026, 1, 1), QTime(12, 0)).addSecs(-i);
        items.append(item);
    }
    return items;
}

class FileKeywordSearchRun : public testing::Test {
protected:
    Platform::Fake::FakeMetadataSearch index;
    ManualGatheringClock clock;
    FileKeywordSearch search{index, clock, keywordHome};
    QList<Result> deliveries;

    void run(const char* text)
    {
        search.search(*FileKeyword::parse(QString::fromUtf8(text)), [this](const Result& result) { deliveries.append(result); });
    }

    bool finalArrived()
    {
        return eventually([&] { return index.finishedRuns() + index.stoppedRuns() > 0 && !deliveries.isEmpty(); })
            && eventually([&] {
                   QCoreApplication::processEvents();
                   return true;
               });
    }
};

} // namespace

TEST(FileKeywordTags, SortByCountThenByNameWithNumbersInOrderDroppingEmptyNames)
{
    const QList<FileKeywordSearch::TagUse> uses{{"Work 10", 2}, {"", 9}, {"work 9", 2}, {"Home", 5}, {"alpha", 2}};
    EXPECT_EQ(FileKeywordSearch::sortedTagUses(uses),
              (QList<FileKeywordSearch::TagUse>{{"Home", 5}, {"alpha", 2}, {"work 9", 2}, {"Work 10", 2}}));
}

TEST_F(FileKeywordSearchRun, TagsAreDeliveredOnlyOnceAtTheEnd)
{
    index.setTags({{"Work", 3}, {"Home", 7}});
    run("tags");
    ASSERT_TRUE(finalArrived());
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries.first().kind, Result::Kind::tags);
    EXPECT_EQ(deliveries.first().tags, (QList<FileKeywordSearch::TagUse>{{"Home", 7}, {"Work", 3}}));
}

TEST_F(FileKeywordSearchRun, ProgressWithoutFilesIsNotPassedOnButTheFinalListAlwaysIs)
{
    Platform::MetadataItem hidden;
    hidden.path = keywordHome + QStringLiteral("/.secret/report.txt");
    index.setBatches({{hidden}});
    run("open report");
    ASSERT_TRUE(finalArrived());
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries.first(), (Result{Result::Kind::files, {}, {}}));
}

TEST_F(FileKeywordSearchRun, KeepsThirtyFilesOrFiftyTaggedOnesFromTheFirstThreeThousand)
{
    // The 3001st result would rank first by name; it is never looked at.
    QList<Platform::MetadataItem> items = keywordItems(3000, QStringLiteral("x"));
    Platform::MetadataItem late;
    late.path = keywordHome + QStringLiteral("/report-late.txt");
    late.lastUsed = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    items.append(late);
    index.setBatches({items});
    run("open report");
    ASSERT_TRUE(finalArrived());
    ASSERT_EQ(deliveries.last().files.size(), 30);
    EXPECT_EQ(deliveries.last().files.first().fileName(), QStringLiteral("x0.txt"));

    deliveries.clear();
    index.setBatches({keywordItems(80, QStringLiteral("t"))});
    run("tag work");
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty() && deliveries.last().files.size() == 50; }));

    deliveries.clear();
    run("in budget");
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty() && deliveries.last().files.size() == 30; }));
    EXPECT_EQ(deliveries.last().files.first().fileName(), QStringLiteral("t0.txt"));
}

TEST_F(FileKeywordSearchRun, ASecondSearchNeverReachesTheFirstsCompletion)
{
    index.setStaysOpen(true);
    QList<Result> first;
    search.search(*FileKeyword::parse(QStringLiteral("tags")), [&](const Result& result) { first.append(result); });
    run("find notes");
    // The second query has reached the index and stays open there.
    ASSERT_TRUE(eventually([&] {
        const auto queries = index.queries();
        return !queries.isEmpty() && queries.last().kind == Platform::MetadataQuery::Kind::name;
    }));
    clock.advance(FileKeywordSearch::deadline);
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_TRUE(deliveries.first().files.isEmpty());
    EXPECT_TRUE(eventually([&] { return index.stoppedRuns() >= 1; }));
    eventually([] { return false; }, 20); // anything still queued arrives now
    EXPECT_TRUE(first.isEmpty());
}
