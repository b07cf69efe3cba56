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
              (QStringList{"hub.open", "hub.window.duplicates", "hub.tool.ocr", "hub.tool.ruler", "tessary.panel",
                           "tessary.window"}));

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

TEST(HubPaletteRows, FixedRowsRunTheirHooks)
{
    QStringList ran;
    HubPaletteRows::Hooks hooks{
        .showHub = [&] { ran.append("hub"); },
        .showPanelHome = [&] { ran.append("panel"); },
        .showMainWindow = [&] { ran.append("window"); },
    };
    const QList<Shell::Action> rows = HubPaletteRows::rows({}, hooks);
    ASSERT_EQ(rows.size(), 3);
    for (const Shell::Action& row : rows) {
        EXPECT_EQ(row.scoreOffset(), 0);
        EXPECT_FALSE(row.needsFrontmostApp());
        row.run()();
    }
    EXPECT_EQ(ran, (QStringList{"hub", "panel", "window"}));
    // Without their hooks the rows stay, and do nothing.
    EXPECT_EQ(HubPaletteRows::rows({}, {}).size(), 3);
}
