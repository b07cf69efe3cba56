#include "Features/Hub/HubKeys.h"

#include <Qt>

#include <gtest/gtest.h>

using Features::Hub::HubGrid;
using Features::Hub::HubKeyMeaning;
using Features::Hub::HubKeyPress;

TEST(HubKeyMeaning, FollowsTheKeyTable)
{
    using Kind = HubKeyMeaning::Kind;
    const HubKeyMeaning three{Kind::openNumbered, 3};
    const HubKeyMeaning pass{};
    const struct {
        HubKeyPress press;
        bool queryIsEmpty;
        HubKeyMeaning meaning;
    } cases[] = {
        {{3, Qt::Key_3}, true, three},
        {{3, Qt::Key_3}, false, pass},
        {{3, Qt::Key_3, true}, false, three},
        {{3, Qt::Key_3, true}, true, three},
        {{3, Qt::Key_NumberSign, false, true}, true, pass},
        {{3, Qt::Key_3, false, false, true}, true, pass},
        {{0, Qt::Key_0, true}, true, pass},
        {{std::nullopt, Qt::Key_Enter}, false, {Kind::openSelected}},
        {{std::nullopt, Qt::Key_Return}, true, {Kind::openSelected}},
        {{std::nullopt, Qt::Key_Tab}, true, {Kind::toggleScope}},
        {{std::nullopt, Qt::Key_Escape}, false, {Kind::clearQuery}},
        {{std::nullopt, Qt::Key_Escape}, true, {Kind::hide}},
        {{std::nullopt, Qt::Key_Left}, true, {Kind::move, 0, HubGrid::Move::left}},
        {{std::nullopt, Qt::Key_Left, true}, true, {Kind::move, 0, HubGrid::Move::previousPage}},
        {{std::nullopt, Qt::Key_Right, true}, true, {Kind::move, 0, HubGrid::Move::nextPage}},
        {{std::nullopt, Qt::Key_Right}, true, {Kind::move, 0, HubGrid::Move::right}},
        {{std::nullopt, Qt::Key_Down}, true, {Kind::move, 0, HubGrid::Move::down}},
        {{std::nullopt, Qt::Key_Up}, true, {Kind::move, 0, HubGrid::Move::up}},
        {{std::nullopt, Qt::Key_A}, true, pass},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HubKeyMeaning::of(c.press, c.queryIsEmpty), c.meaning) << c.press.qtKey << " empty " << c.queryIsEmpty;
}
