#include "Features/Palette/Rows/ToolsPaletteSource.h"

#include "Features/Palette/Rows/EmojiHintSource.h"

#include <gtest/gtest.h>

using Features::Palette::ToolsPaletteSource;

TEST(ToolsPaletteSource, FiveToolsInOrderAndCleaningFollowsItsState)
{
    bool active = false;
    std::optional<QString> blocked;
    QStringList ran;
    const auto recording = [&ran](const char* name) { return [&ran, name] { ran.append(QString::fromLatin1(name)); }; };
    ToolsPaletteSource::Tools tools{
        .openClipboard = recording("clipboard"),
        .pickColour = recording("colour"),
        .copyScreenText = recording("text"),
        .screenTextRequirement = [] { return std::optional(QStringLiteral("Needs an X11 session")); },
        .showShelf = recording("shelf"),
        .keyboardCleaning = {.isActive = [&active] { return active; },
                             .toggle = [&active] { active = !active; },
                             .requirement = [&blocked] { return blocked; }},
    };
    QList<Shell::Action> rows = ToolsPaletteSource::rows(tools);
    QStringList ids;
    for (const Shell::Action& row : rows)
        ids.append(row.id());
    EXPECT_EQ(ids, (QStringList{"clipboard.open", "tools.pickColour", "tools.screenText", "tools.shelf", "keyboard.clean"}));
    EXPECT_TRUE(rows[0].needsFrontmostApp());
    EXPECT_EQ(rows[2].requirement(), QStringLiteral("Needs an X11 session"));
    for (const Shell::Action& row : rows)
        EXPECT_EQ(row.group(), QStringLiteral("Tools"));
    EXPECT_EQ(rows[4].title(), QStringLiteral("Clean the keyboard"));
    EXPECT_EQ(rows[4].requirement(), std::nullopt);
    for (int index : {0, 1, 3})
        rows[index].run()();
    EXPECT_EQ(ran, (QStringList{"clipboard", "colour", "shelf"}));

    // Without device access cleaning cannot start, but a running one can always be ended.
    blocked = QStringLiteral("Needs access to the keyboard devices");
    EXPECT_EQ(ToolsPaletteSource::rows(tools)[4].requirement(), blocked);
    const Shell::Action clean = ToolsPaletteSource::rows(tools)[4];
    active = true;
    const Shell::Action unlock = ToolsPaletteSource::rows(tools)[4];
    EXPECT_EQ(unlock.title(), QStringLiteral("Unlock the keyboard"));
    EXPECT_EQ(unlock.requirement(), std::nullopt);
    // A row built while it was off still flips the state of the moment it runs.
    clean.run()();
    EXPECT_FALSE(active);
}

TEST(ToolsPaletteSource, AToolNotLentHasNoRow)
{
    ToolsPaletteSource source;
    EXPECT_TRUE(source.rows(Shell::PaletteOpening{}).isEmpty());
    source.lend({.showShelf = [] {}});
    ASSERT_EQ(source.rows(Shell::PaletteOpening{}).size(), 1);
    EXPECT_EQ(source.rows(Shell::PaletteOpening{}).first().id(), QStringLiteral("tools.shelf"));
}

TEST(EmojiHintSource, OnlyTheThreeWordsAloneGetTheHint)
{
    Features::Palette::EmojiHintSource source;
    for (const char* query : {"emoji", " EMOJIS ", "emoji   picker", "Emoji\nPicker"}) {
        const auto rows = source.answer(QString::fromUtf8(query));
        ASSERT_TRUE(rows && rows->size() == 1) << query;
        EXPECT_EQ(rows->first().id(), QStringLiteral("emoji.hint"));
        EXPECT_EQ(rows->first().fillsQuery(), QStringLiteral(":"));
        EXPECT_EQ(rows->first().scoreOffset(), 100000);
    }
    for (const char* query : {"emoji heart", "emojii", ":rocket", ""})
        EXPECT_FALSE(source.answer(QString::fromUtf8(query))) << query;
}
