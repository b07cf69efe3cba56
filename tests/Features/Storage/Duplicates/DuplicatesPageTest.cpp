#include "Features/Storage/Duplicates/DuplicatesPage.h"
#include "Features/Storage/Duplicates/DuplicatesPageTexts.h"

#include "Features/Storage/Stage/CleanupStage.h"

#include <gtest/gtest.h>

using namespace Features::Storage;

namespace {

const QString pageHome = QStringLiteral("/home/ana");

DuplicateFile pageCopy(const QString& name, std::optional<qint64> privateBytes = std::nullopt)
{
    return {pageHome + QStringLiteral("/dups/") + name, 2'000'000, {}, privateBytes, 0};
}

DuplicateGroup pageGroup(QList<DuplicateFile> files)
{
    return {QStringLiteral("digest"), std::move(files), 2'000'000};
}

} // namespace

TEST(DuplicatesPageTexts, SummaryLineTakesItsSingularFormsForOneGroupAndOneClone)
{
    EXPECT_EQ(DuplicatesPageTexts::summaryLine(2, 1, 1),
              QStringLiteral("2 files in 1 group, matched by SHA-256 and compared byte for byte again before any copy "
                             "is staged. 1 reflink clone shares storage with a copy here, so removing it would free "
                             "nothing; it is left alone."));
    EXPECT_EQ(DuplicatesPageTexts::summaryLine(7, 3, 0),
              QStringLiteral("7 files in 3 groups, matched by SHA-256 and compared byte for byte again before any "
                             "copy is staged."));
    EXPECT_TRUE(DuplicatesPageTexts::summaryLine(9, 3, 2).endsWith(
        QStringLiteral(" 2 reflink clones share storage with a copy here, so removing them would free nothing; they are "
                       "left alone.")));
}

TEST(DuplicatesPageTexts, OutcomeLineNamesAtMostThreeRefusedCopies)
{
    const struct {
        DuplicateStager::Outcome outcome;
        const char* line;
    } cases[] = {
        {{1, {}, 0}, "Added 1 copy to Cleanup."},
        {{0, {}, 0}, ""},
        {{0, {}, 2}, "Nothing added to Cleanup, skipped 2 that would free nothing."},
        {{3, {"a", "b", "c"}, 0},
         "Added 3 copies to Cleanup, left out a, b, c, which no longer matched the copy being kept or could not be "
         "added. Scan again."},
        {{2, {"a", "b", "c", "d", "e"}, 1},
         "Added 2 copies to Cleanup, skipped 1 that would free nothing, left out a, b, c and 2 more, which no longer "
         "matched the copy being kept or could not be added. Scan again."},
    };
    for (const auto& row : cases)
        EXPECT_EQ(DuplicatesPageTexts::outcomeLine(row.outcome), QString::fromUtf8(row.line));
}

TEST(DuplicatesPageTexts, NoneFoundMessageSpeaksOfClonesWhenSomeWereLeftAlone)
{
    EXPECT_EQ(DuplicatesPageTexts::noneFoundMessage(0, QStringLiteral("Home")),
              QStringLiteral("No two files over 1 MB in Home have the same contents."));
    EXPECT_TRUE(DuplicatesPageTexts::noneFoundMessage(4, QStringLiteral("Home"))
                    .startsWith(QStringLiteral("4 files matched another byte for byte, but they are reflink clones")));
}

TEST(DuplicatesPage, ShowsSixtyMoreGroupsAtATime)
{
    EXPECT_EQ(DuplicatesPage::moreGroups(61, 60), 1);
    EXPECT_EQ(DuplicatesPageTexts::moreGroupsTitle(1), QStringLiteral("Show 1 More Groups"));
    int shown = 60;
    QList<int> offers;
    while (int more = DuplicatesPage::moreGroups(200, shown)) {
        offers.append(more);
        shown += DuplicatesPage::groupsPerPage;
    }
    EXPECT_EQ(offers, (QList<int>{60, 60, 20}));
    EXPECT_EQ(DuplicatesPage::moreGroups(60, 60), 0);
}

TEST(DuplicatesPage, TildeShortensOnlyPathsInsideTheHomeFolder)
{
    EXPECT_EQ(DuplicatesPage::tilde(pageHome, pageHome), QStringLiteral("~"));
    EXPECT_EQ(DuplicatesPage::tilde(pageHome + QStringLiteral("/a/b"), pageHome), QStringLiteral("~/a/b"));
    EXPECT_EQ(DuplicatesPage::tilde(QStringLiteral("/home/anabel/x"), pageHome), QStringLiteral("/home/anabel/x"));
}

TEST(DuplicatesPage, AGroupWhoseKeptPathMatchesNoFileOffersNothing)
{
    const DuplicateGroup group = pageGroup({pageCopy(QStringLiteral("a")), pageCopy(QStringLiteral("b"))});
    const QHash<QString, QString> kept{{group.digest, pageHome + QStringLiteral("/elsewhere")}};
    const CleanupStage stage(CleanupRules(pageHome, {}, {}, {}));
    EXPECT_EQ(DuplicatesPage::keptFile(group, kept), std::nullopt);
    EXPECT_EQ(DuplicatesPage::waste(group, kept), 4'000'000) << "every copy counts";
    EXPECT_TRUE(DuplicatesPage::extras({group}, kept).isEmpty());
    EXPECT_FALSE(DuplicatesPage::canAddRest(group, kept, false, stage));
}

TEST(DuplicatesPage, TheRestCanBeAddedOnlyWhileACopyWouldFreeSomethingAndIsNotStaged)
{
    const DuplicateGroup clones = pageGroup({pageCopy(QStringLiteral("a")), pageCopy(QStringLiteral("b"), 0)});
    const DuplicateGroup group = pageGroup({pageCopy(QStringLiteral("a")), pageCopy(QStringLiteral("b"))});
    const QHash<QString, QString> kept{{group.digest, group.files.first().path}};
    CleanupStage stage(CleanupRules(pageHome, {}, {}, {}));

    EXPECT_EQ(DuplicatesPageTexts::wasteBadge(DuplicatesPage::waste(clones, kept)), QStringLiteral("Frees nothing"));
    EXPECT_FALSE(DuplicatesPage::canAddRest(clones, kept, false, stage));
    EXPECT_EQ(DuplicatesPage::status(clones.files[1], false, std::nullopt, stage), DuplicatesPage::CopyStatus::clone);

    EXPECT_TRUE(DuplicatesPage::canAddRest(group, kept, false, stage));
    EXPECT_FALSE(DuplicatesPage::canAddRest(group, kept, true, stage)) << "the stager runs";
    EXPECT_EQ(DuplicatesPage::status(group.files[1], false, group.files[1].path, stage),
              DuplicatesPage::CopyStatus::comparing);
    ASSERT_TRUE(stage.stage(DuplicatesPage::staged(group.files[1], group.files[0], pageHome)));
    EXPECT_FALSE(DuplicatesPage::canAddRest(group, kept, false, stage));
    EXPECT_EQ(DuplicatesPage::status(group.files[1], false, std::nullopt, stage), DuplicatesPage::CopyStatus::inCleanup);
    EXPECT_EQ(DuplicatesPage::recoverable({group, clones}, kept), 2'000'000);
}
