#include "Features/Hub/HubPaletteRows.h"

#include <gtest/gtest.h>

using Features::Hub::HubPaletteRows;

namespace {

Shell::HubDestination hubPlace(const QString& id, std::optional<QString> group = std::nullopt)
{
    Shell::HubDestination place;
    place.id = id;
    place.title = id.section(u'.', 1);
    place.group = std::move(group);
    place.symbol = QStringLiteral("star");
    place.keywords = {QStringLiteral("word")};
    return place;
}

QStringList hubRowIDs(const QList<Shell::Action>& rows)
{
    QStringList ids;
    for (const Shell::Action& row : rows)
        ids.append(row.id());
    return ids;
}

} // namespace

TEST(HubPaletteRows, PlacesReachedNoOtherWayGetARowScoredByGroup)
{
    Shell::HubDestination withRow = hubPlace(QStringLiteral("window.health"));
    withRow.existingPaletteID = QStringLiteral("window.health");
    Shell::HubDestination withShortcut = hubPlace(QStringLiteral("tool.clipboard"));
    withShortcut.dedicated = Shell::HubDestination::DedicatedShortcut{QStringLiteral("clipboard.shortcut"), {}};
    Shell::HubDestination storage = hubPlace(QStringLiteral("window.duplicates"), QStringLiteral("Storage"));
    Shell::HubDestination blocked = hubPlace(QStringLiteral("tool.ocr"), QStringLiteral("Tools"));
    blocked.requirement = [] { return std::optional(QStringLiteral("Needs Screen Recording permission")); };
    blocked.needsFrontmostApp = true;
    int opened = 0;
    Shell::HubDestination plain = hubPlace(QStringLiteral("tool.ruler"));
    plain.open = [&opened] { ++opened; };

    const QList<Shell::Action> rows =
        HubPaletteRows::rows({withRow, withShortcut, storage, blocked, plain}, {.showHub = [] {}});
    EXPECT_EQ(hubRowIDs(rows),
              (QStringList{"hub.open", "hub.window.duplicates", "hub.tool.ocr", "hub.tool.ruler", "display.brighter",
                           "display.dimmer", "clipboard.pastePlain", "tessary.panel", "tessary.window",
                           "selection.act"}));

    struct Case {
        int index;
        QString title;
        std::optional<QString> subtitle;
        int offset;
        std::optional<QString> requirement;
        bool front;
    };
    const Case cases[] = {
        {1, "Open duplicates", "Storage, in the Tessary window", -5, std::nullopt, false},
        {2, "Open ocr", "Tools, in the Tessary window", -1, "Needs Screen Recording permission", true},
        {3, "Open ruler", std::nullopt, -1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const Shell::Action& row = rows.at(c.index);
        SCOPED_TRACE(row.id().toStdString());
        EXPECT_EQ(row.title(), c.title);
        EXPECT_EQ(row.subtitle(), c.subtitle);
        EXPECT_EQ(row.scoreOffset(), c.offset);
        EXPECT_EQ(row.requirement(), c.requirement);
        EXPECT_EQ(row.needsFrontmostApp(), c.front);
        EXPECT_EQ(row.group(), "Windows");
        EXPECT_EQ(row.keywords(), (QStringList{"word", "open"}));
    }
    rows.at(3).run()();
    EXPECT_EQ(opened, 1);
}

TEST(HubPaletteRows, FixedRowsRunTheirHooksAndPlainPasteNeedsAccessibility)
{
    QStringList ran;
    HubPaletteRows::Hooks hooks{
        .showHub = [&] { ran.append("hub"); },
        .stepBrightness = [&](bool up) { ran.append(up ? "up" : "down"); },
        .accessibilityTrusted = [] { return false; },
        .pastePlain = [&] { ran.append("paste"); },
        .showPanelHome = [&] { ran.append("panel"); },
        .showMainWindow = [&] { ran.append("window"); },
        .actOnSelection = [&] { ran.append("selection"); },
    };
    const QList<Shell::Action> untrusted = HubPaletteRows::rows({}, hooks);
    ASSERT_EQ(untrusted.size(), 7);
    EXPECT_EQ(untrusted.at(3).requirement(), "Needs an X11 session");
    EXPECT_TRUE(untrusted.at(3).needsFrontmostApp());
    EXPECT_TRUE(untrusted.at(6).needsFrontmostApp());
    for (const Shell::Action& row : untrusted) {
        EXPECT_EQ(row.scoreOffset(), 0);
        row.run()();
    }
    EXPECT_EQ(ran, (QStringList{"hub", "up", "down", "paste", "panel", "window", "selection"}));

    hooks.accessibilityTrusted = [] { return true; };
    EXPECT_EQ(HubPaletteRows::rows({}, hooks).at(3).requirement(), std::nullopt);
    // Without the hooks of later features the rows stay, and do nothing.
    EXPECT_EQ(HubPaletteRows::rows({}, {}).size(), 7);
}
