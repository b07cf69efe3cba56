#include "Features/Hub/HubTileTexts.h"

#include <gtest/gtest.h>

using Features::Hub::HubModel;
using Features::Hub::HubTile;
using Features::Hub::HubTileTexts;

namespace {

HubTile hubTextsTile(std::optional<QString> shortcut, std::optional<QString> requirement)
{
    return HubTile{QStringLiteral("tool.timer"), QStringLiteral("Timer"), QStringLiteral("timer"), {}, shortcut, requirement,
                   std::nullopt};
}

} // namespace

TEST(HubTileTexts, TheShortcutLineHelpAndAccessibilityValueFollowShortcutAndRequirement)
{
    const QString shortcut = QStringLiteral("Ctrl+Alt+Super+T");
    const QString requirement = QStringLiteral("Needs Accessibility");
    struct Case {
        std::optional<QString> shortcut;
        std::optional<QString> requirement;
        QString line;
        QString help;
        QString value;
    } cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral(" "), QStringLiteral("Timer"), QString()},
        {shortcut, std::nullopt, shortcut, QStringLiteral("Timer"), QStringLiteral("Shortcut Ctrl+Alt+Super+T")},
        {std::nullopt, requirement, QStringLiteral("Off in Settings"), QStringLiteral("Timer: Needs Accessibility"),
         requirement},
        {shortcut, requirement, shortcut, QStringLiteral("Timer: Needs Accessibility"),
         QStringLiteral("Shortcut Ctrl+Alt+Super+T, Needs Accessibility")},
    };
    for (const Case& c : cases) {
        const HubTile tile = hubTextsTile(c.shortcut, c.requirement);
        EXPECT_EQ(HubTileTexts::shortcutLine(tile), c.line);
        EXPECT_EQ(HubTileTexts::help(tile), c.help);
        EXPECT_EQ(HubTileTexts::accessibilityValue(tile), c.value);
        EXPECT_EQ(HubTileTexts::problem(tile), c.requirement ? c.help : QString());
    }
}

TEST(HubTileTexts, DigitsShowOnlyOnTheFirstNineWithNothingTypedAndTheEmptyStatesSayWhy)
{
    EXPECT_EQ(HubTileTexts::digit(0, true), QStringLiteral("1"));
    EXPECT_EQ(HubTileTexts::digit(8, true), QStringLiteral("9"));
    EXPECT_EQ(HubTileTexts::digit(9, true), QString());
    EXPECT_EQ(HubTileTexts::digit(0, false), QString());
    EXPECT_NE(HubTileTexts::hint(true), HubTileTexts::hint(false));
    EXPECT_TRUE(HubTileTexts::hint(false).contains(QStringLiteral("Ctrl+1 to Ctrl+9")));

    EXPECT_EQ(HubTileTexts::emptyState(HubModel::Scope::favourites, true).title, QStringLiteral("No favourites yet"));
    EXPECT_EQ(HubTileTexts::emptyState(HubModel::Scope::favourites, false).title, QStringLiteral("Nothing matches"));
    EXPECT_EQ(HubTileTexts::emptyState(HubModel::Scope::all, true).title, QStringLiteral("Nothing matches"));
    EXPECT_EQ(HubTileTexts::pageDotName(1, 2), QStringLiteral("Page 2 of 2"));
}
