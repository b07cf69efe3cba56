#include "Features/Storage/Cleanup/CleanupPageRules.h"
#include "Features/Storage/Scan/DiskVolumeSpace.h"

#include <gtest/gtest.h>

using namespace Features::Storage;
using Safety = Core::ReclaimableSafety;

namespace {

StagedItem stagedAt(const char* path)
{
    return {QString::fromLatin1(path), QStringLiteral("Space"), 10, Safety::regenerates, {}, {}};
}

DiskCategory categoryOf(qsizetype count, qint64 bytes = 100)
{
    DiskCategory category{DiskCategoryKind::caches, {}};
    for (qsizetype index = 0; index < count; ++index)
        category.candidates.append({QStringLiteral("/h/c%1").arg(index), QStringLiteral("c%1").arg(index), {}, bytes,
                                    Safety::regenerates, {}, std::nullopt, false});
    return category;
}

} // namespace

TEST(CleanupPageRules, WillMoveTheStageThenTheTickedItemsNotOnItYet)
{
    const QList<StagedItem> moving = CleanupPageRules::willMove({stagedAt("/h/a"), stagedAt("/h/b")},
                                                                {stagedAt("/h/x"), stagedAt("/h/a"), stagedAt("/h/y")});
    QStringList paths;
    for (const StagedItem& item : moving)
        paths.append(item.path);
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/h/a"), QStringLiteral("/h/b"), QStringLiteral("/h/x"), QStringLiteral("/h/y")}));
}

TEST(CleanupPageRules, ListsAreCutAtFortyAndSublinesCountOrSayWhatIsTicked)
{
    EXPECT_EQ(CleanupPageRules::shownCount(categoryOf(40), false), 40);
    EXPECT_EQ(CleanupPageRules::shownCount(categoryOf(41), false), 40);
    EXPECT_EQ(CleanupPageRules::shownCount(categoryOf(41), true), 41);

    struct Case {
        qsizetype count;
        qint64 ticked;
        const char* subline;
    };
    for (const Case& c : {Case{1, 0, "1 item"}, Case{2, 0, "2 items"}, Case{0, 0, "0 items"}, Case{2, 200, "2 items"},
                          Case{2, 100, "100 B ticked"}, Case{3, 2'500'000, "3 items"}}) {
        EXPECT_EQ(CleanupPageRules::subline(categoryOf(c.count), c.ticked), QString::fromLatin1(c.subline)) << c.count << c.ticked;
    }

    DiskCategory mixed = categoryOf(3);
    EXPECT_FALSE(CleanupPageRules::isMixed(mixed));
    mixed.candidates[2].safety = Safety::losesState;
    EXPECT_TRUE(CleanupPageRules::isMixed(mixed));
}

TEST(CleanupPageRules, ItemLinesFoldersAndTheSpaceBar)
{
    EXPECT_EQ(CleanupPageRules::freeAfterLine(DiskVolumeSpace::unnamedVolumeName()),
              QStringLiteral("free on this computer once the Trash is emptied"));
    EXPECT_EQ(CleanupPageRules::freeAfterLine(QStringLiteral("Data")), QStringLiteral("free on Data once the Trash is emptied"));
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    DiskCandidate candidate{QStringLiteral("/h/x"), QStringLiteral("x"), QStringLiteral("Rebuilds itself"), 5, Safety::regenerates,
                            {}, now.addSecs(-7200), false};
    EXPECT_EQ(CleanupPageRules::itemDetail(candidate, now), QStringLiteral("Rebuilds itself, changed 2h ago"));
    candidate.detail.clear();
    EXPECT_EQ(CleanupPageRules::itemDetail(candidate, now), QStringLiteral(", changed 2h ago"));
    candidate.lastChanged.reset();
    EXPECT_EQ(CleanupPageRules::itemDetail(candidate, now), QString());

    EXPECT_EQ(CleanupPageRules::folderShown(QStringLiteral("/home/ana/Projects/old.iso"), QStringLiteral("/home/ana")),
              QStringLiteral("~/Projects"));
    EXPECT_EQ(CleanupPageRules::folderShown(QStringLiteral("/home/anabel/old.iso"), QStringLiteral("/home/ana")),
              QStringLiteral("/home/anabel"));
    EXPECT_EQ(CleanupPageRules::folderShown(QStringLiteral("/media/ana/Disk/film.mov"), QStringLiteral("/home/ana")),
              QStringLiteral("/media/ana/Disk"));

    using Bar = CleanupPageRules::SpaceBar;
    EXPECT_EQ(CleanupPageRules::spaceBar(1000, 400, 100, 100), (Bar{50, 10, 40}));
    // A sliver that moves still shows; more free than the whole shows only free space.
    const Bar sliver = CleanupPageRules::spaceBar(1000, 400, 1, 100);
    EXPECT_NEAR(sliver.usedWidth, 59.9, 1e-9);
    EXPECT_DOUBLE_EQ(sliver.movingWidth, 2);
    EXPECT_EQ(CleanupPageRules::spaceBar(1000, 1200, 300, 100), (Bar{0, 0, 100}));
}
