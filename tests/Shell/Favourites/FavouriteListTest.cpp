#include "Shell/Favourites/FavouriteList.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Shell::FavouriteList;

TEST(FavouriteList, CleaningKeepsTheFirstOfEachIdAndDropsEmptyOnes)
{
    EXPECT_EQ(FavouriteList::cleaned({"a", "", "a", "b"}), (QStringList{"a", "b"}));
    EXPECT_EQ(FavouriteList::cleaned({}), QStringList());
    EXPECT_EQ(FavouriteList::removing("a", {"a", "b", "a"}), QStringList{"b"});
    EXPECT_EQ(FavouriteList::removing("z", {"a", "b"}), (QStringList{"a", "b"}));
}

TEST(FavouriteList, MovingSwapsWithinTheListAndLeavesItOtherwise)
{
    const QStringList ids{"a", "b", "c", "d"};
    struct Case {
        const char* id;
        int offset;
        QStringList expected;
    };
    const QList<Case> cases{
        {"a", -1, ids},
        {"d", 1, ids},
        {"z", 1, ids},
        {"b", 1, {"a", "c", "b", "d"}},
        {"c", -1, {"a", "c", "b", "d"}},
        // Two places on swaps, it does not shift the elements between.
        {"a", 2, {"c", "b", "a", "d"}},
        {"a", 4, ids},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " by " + std::to_string(c.offset));
        EXPECT_EQ(FavouriteList::moving(QString::fromUtf8(c.id), c.offset, ids), c.expected);
    }
    EXPECT_EQ(FavouriteList::moving("a", 1, {"a", "b", "a"}), (QStringList{"b", "a", "a"}));
}

TEST(FavouriteList, DigitsNumberTheFirstNine)
{
    QStringList ids;
    for (int index = 1; index <= 10; ++index)
        ids.append(QString::number(index));
    EXPECT_EQ(FavouriteList::digit("1", ids), 1);
    EXPECT_EQ(FavouriteList::digit("9", ids), 9);
    EXPECT_EQ(FavouriteList::digit("10", ids), std::nullopt);
    EXPECT_EQ(FavouriteList::digit("11", ids), std::nullopt);
}
