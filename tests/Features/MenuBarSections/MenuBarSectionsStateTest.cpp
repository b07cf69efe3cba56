#include "Features/MenuBarSections/MenuBarSectionsState.h"

#include <gtest/gtest.h>

namespace {

using Features::MenuBarSections::MenuBarSectionsState;
using Visibility = MenuBarSectionsState::Visibility;
using Click = MenuBarSectionsState::Click;

TEST(MenuBarSectionsState, ClicksAndTheShortcutFollowTheTransitionTable)
{
    struct Case {
        Visibility from;
        Click click;
        Visibility to;
    };
    const QList<Case> clicks{
        {Visibility::hidden, Click::primary, Visibility::shown},
        {Visibility::shown, Click::primary, Visibility::hidden},
        {Visibility::everything, Click::primary, Visibility::hidden},
        {Visibility::hidden, Click::optionPrimary, Visibility::everything},
        {Visibility::shown, Click::optionPrimary, Visibility::everything},
        {Visibility::everything, Click::optionPrimary, Visibility::hidden},
        {Visibility::shown, Click::secondary, Visibility::hidden},
        {Visibility::everything, Click::secondary, Visibility::hidden},
    };
    for (const Case& test : clicks)
        EXPECT_EQ(MenuBarSectionsState::afterClick(test.from, test.click), test.to) << int(test.from) << ' ' << int(test.click);
    EXPECT_EQ(MenuBarSectionsState::afterShortcut(Visibility::hidden), Visibility::shown);
    EXPECT_EQ(MenuBarSectionsState::afterShortcut(Visibility::everything), Visibility::hidden);
}

TEST(MenuBarSectionsState, SymbolPerState)
{
    EXPECT_EQ(MenuBarSectionsState::toggleSymbol(Visibility::hidden), QStringLiteral("chevron.compact.left"));
    EXPECT_EQ(MenuBarSectionsState::toggleSymbol(Visibility::everything), QStringLiteral("chevron.compact.right"));
}

TEST(MenuBarSectionsState, AutoHideDelayIsClampedOrNever)
{
    EXPECT_EQ(MenuBarSectionsState::autoHideDelay(std::nullopt), 10);
    EXPECT_EQ(MenuBarSectionsState::autoHideDelay(1), 3);
    EXPECT_EQ(MenuBarSectionsState::autoHideDelay(1000), 600);
    EXPECT_EQ(MenuBarSectionsState::autoHideDelay(45), 45);
    EXPECT_EQ(MenuBarSectionsState::autoHideDelay(0), std::nullopt);
    EXPECT_EQ(MenuBarSectionsState::autoHideDelay(-5), std::nullopt);
}

TEST(MenuBarSectionsState, ThePointerIsInTheStripAboveTheVisibleFrame)
{
    // Origin at the bottom left: a 1000 × 800 screen whose top 25 units are the strip.
    const MenuBarSectionsState::Screen withStrip{{0, 0, 1000, 800}, {0, 0, 1000, 775}};
    const MenuBarSectionsState::Screen withoutStrip{{1000, 0, 800, 600}, {1000, 0, 800, 600}};
    const QList<MenuBarSectionsState::Screen> screens{withStrip, withoutStrip};
    EXPECT_TRUE(MenuBarSectionsState::pointerIsInMenuBar({500, 790}, screens));
    EXPECT_TRUE(MenuBarSectionsState::pointerIsInMenuBar({0, 775}, screens));
    EXPECT_FALSE(MenuBarSectionsState::pointerIsInMenuBar({500, 700}, screens));
    EXPECT_FALSE(MenuBarSectionsState::pointerIsInMenuBar({500, 800}, screens)); // the upper edge is outside
    EXPECT_FALSE(MenuBarSectionsState::pointerIsInMenuBar({1200, 599}, screens));
    EXPECT_FALSE(MenuBarSectionsState::pointerIsInMenuBar({5000, 5000}, screens));
}

} // namespace
