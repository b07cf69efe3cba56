#include "Shell/Panel/PanelContentRules.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelTileState.h"
#include "Support/AllPanelSections.h"

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using Shell::PanelContentRules;

TEST(PanelContentRules, TheMiddleGrowsWithTheScreenWithinItsBounds)
{
    const std::pair<std::optional<int>, int> rows[] = {
        {std::nullopt, 610}, {500, 360}, {549, 360}, {800, 610}, {1010, 820}, {1200, 820},
    };
    for (const auto& [usable, maximum] : rows)
        EXPECT_EQ(PanelContentRules::maximumMiddleHeight(usable), maximum) << usable.value_or(-1);
    // The whole panel fits the usable area, 2 under its top and 8 above its
    // bottom: on a small screen the middle gives way, not the tray.
    EXPECT_EQ(PanelContentRules::fittingMiddleHeight(744, 180), 554) << "1366×768 less a tray: the rule";
    EXPECT_EQ(PanelContentRules::fittingMiddleHeight(744, 200), 534);
    EXPECT_EQ(PanelContentRules::fittingMiddleHeight(500, 200), 290) << "under the rule's least";
    EXPECT_EQ(PanelContentRules::fittingMiddleHeight(std::nullopt, 200), 610);
    EXPECT_EQ(PanelContentRules::fittingMiddleHeight(100, 200), 0);
    EXPECT_FALSE(PanelContentRules::showsScrollIndicator(610, 610));
    EXPECT_TRUE(PanelContentRules::showsScrollIndicator(611, 610));
}

TEST(PanelContentRules, TheFirstFooterRowOpensTheOpenSectionsPage)
{
    const std::pair<std::optional<PanelSection>, const char*> rows[] = {
        {std::nullopt, "Open Tessary Window"},
        {PanelSection::system, "Open System"},
        {PanelSection::network, "Open Speed Test"},
        {PanelSection::disks, "Open Cleanup"},
        {PanelSection::devServers, "Open Environment"},
        {PanelSection::aiUsage, "Open AI Usage"},
        {PanelSection::ssh, "Open Servers & Tunnels"},
        {PanelSection::battery, "Open Tessary Window"},
        {PanelSection::volume, "Open Tessary Window"},
    };
    const Shell::Contributions contributions = Tests::describedPanelSections();
    const Shell::PanelSectionDescriptions sections(contributions);
    for (const auto& [detail, title] : rows)
        EXPECT_EQ(PanelContentRules::mainWindowRowTitle(sections, detail), QString::fromUtf8(title)) << title;
    EXPECT_EQ(PanelContentRules::mainWindowPage(sections, PanelSection::network), Shell::MainDestination::speedTest);
}

TEST(PanelTileState, ASectionWithoutItsServiceShowsItsFallbackLineUnlit)
{
    const std::pair<PanelSection, const char*> rows[] = {
        {PanelSection::volume, "Per-app levels"}, {PanelSection::system, "Reading…"},
        {PanelSection::files, "Nothing new"},     {PanelSection::battery, "No battery"},
        {PanelSection::clipboard, "0 items"},     {PanelSection::displays, "0 displays"},
        {PanelSection::controls, "No switches on"}, {PanelSection::containers, "Reading…"},
    };
    const Shell::Contributions contributions = Tests::describedPanelSections();
    const Shell::PanelSectionDescriptions sections(contributions);
    for (const auto& [section, line] : rows) {
        const Shell::PanelTileState state = sections.tileWithoutService(section);
        EXPECT_EQ(state.status, QString::fromUtf8(line));
        EXPECT_FALSE(state.isActive);
    }
}

} // namespace
