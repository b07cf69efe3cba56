#include "Features/Hub/HubGrid.h"

#include <gtest/gtest.h>

using Features::Hub::HubGrid;
using Features::Hub::HubTile;

namespace {

HubTile hubGridTile(const QString& id, const QString& title, const QStringList& keywords = {})
{
    return HubTile{id, title, QStringLiteral("square"), keywords, std::nullopt, std::nullopt, std::nullopt};
}

QStringList hubGridIds(const QList<HubTile>& tiles)
{
    QStringList ids;
    for (const HubTile& tile : tiles)
        ids.append(tile.id);
    return ids;
}

} // namespace

TEST(HubGrid, ScoresTheFirstRuleThatHolds)
{
    const struct {
        QString term;
        HubTile tile;
        std::optional<int> score;
    } cases[] = {
        {"clipboard", hubGridTile("a", "Clipboard"), 100},
        {"cl", hubGridTile("a", "Clipboard", {"board"}), 80},
        {"bo", hubGridTile("a", "Clipboard", {"board"}), 40},
        {"fi", hubGridTile("a", "Wi-Fi Status"), 60},
        {"wi-f", hubGridTile("a", "Wi-Fi Status"), 80},
        {"i-f", hubGridTile("a", "Wi-Fi Status"), 40},
        {"fi", hubGridTile("a", "Documents", {"recent files", "finder"}), 30},
        {"fi", hubGridTile("a", "Documents", {"profile", "files"}), 15},
        {"fi", hubGridTile("a", "Documents", {"finder"}), 30},
        {"zz", hubGridTile("a", "Documents", {"profile"}), std::nullopt},
        // Upper case in the title or a keyword still matches the lower-cased term.
        {"écl", hubGridTile("a", "Éclair"), 80},
        {"sta", hubGridTile("a", "Wi-Fi", {"STATUS"}), 30},
        // A prefix ends on a whole character: a thumb does not begin a toned thumb.
        {QStringLiteral("\U0001F44D"), hubGridTile("a", QStringLiteral("\U0001F44D\U0001F3FD Thanks")), 40},
        {"2", hubGridTile("a", "Timer 25"), 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HubGrid::score(c.term, c.tile), c.score) << c.term.toStdString() << " / " << c.tile.title.toStdString();
}

TEST(HubGrid, FiltersByEveryTermAndSortsStably)
{
    const QList<HubTile> tiles{
        hubGridTile("deco", "Decor"), hubGridTile("clip", "Clipboard", {"board"}), hubGridTile("boot", "Boot Clock"), hubGridTile("note", "Notes"),
        hubGridTile("cal", "Calendar"), hubGridTile("cl2", "Colour List"), hubGridTile("cl3", "Color Lab"),
    };
    EXPECT_EQ(HubGrid::filter(tiles, "  \t "), tiles);
    // Clipboard 80 + 40 = 120, Boot Clock 60 + 80 = 140.
    EXPECT_EQ(hubGridIds(HubGrid::filter(tiles, "cl bo")), (QStringList{"boot", "clip"}));
    // Equal totals keep their input order.
    EXPECT_EQ(hubGridIds(HubGrid::filter(tiles, "co")), (QStringList{"cl2", "cl3", "deco"}));
    EXPECT_TRUE(HubGrid::filter(tiles, "notes zz").isEmpty());
}

TEST(HubGrid, MovesOverRowsAndPages)
{
    using Move = HubGrid::Move;
    const struct {
        int index;
        Move move;
        int count;
        int expected;
    } cases[] = {
        {3, Move::right, 0, 0},  {0, Move::left, 11, 0},     {10, Move::right, 11, 10},  {4, Move::up, 11, 4},
        {7, Move::up, 11, 2},    {7, Move::down, 11, 10},    {12, Move::down, 14, 12},   {2, Move::down, 11, 7},
        {3, Move::nextPage, 20, 18}, {3, Move::nextPage, 15, 3}, {3, Move::nextPage, 16, 15}, {16, Move::previousPage, 20, 1},
        {14, Move::previousPage, 20, 14}, {40, Move::left, 11, 9}, {-3, Move::right, 11, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HubGrid::move(c.index, c.move, c.count), c.expected)
            << c.index << " move " << int(c.move) << " of " << c.count;
}

TEST(HubGrid, PicksTheNthTileOfAPage)
{
    EXPECT_EQ(HubGrid::numbered(4, 1, 17), std::nullopt);
    EXPECT_EQ(HubGrid::numbered(2, 1, 17), 16);
    EXPECT_EQ(HubGrid::numbered(1, 0, 17), 0);
    EXPECT_EQ(HubGrid::numbered(9, 0, 17), 8);
    EXPECT_EQ(HubGrid::numbered(0, 0, 17), std::nullopt);
    EXPECT_EQ(HubGrid::numbered(10, 0, 17), std::nullopt);
    EXPECT_EQ(HubGrid::numbered(1, 0, 0), std::nullopt);
}
