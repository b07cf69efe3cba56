#include "Features/Palette/Engine/PaletteHints.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PalettePlacement.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionAlternate;
using Shell::ActionArgumentPrompt;
using Features::Palette::PaletteHints;

namespace {

QStringList hintTexts(const QList<Features::Palette::PaletteHint>& hints)
{
    QStringList texts;
    for (const auto& hint : hints)
        texts.append(hint.key + QLatin1Char(' ') + hint.label);
    return texts;
}

} // namespace

TEST(PaletteHints, TheFooterNamesWhatTheSelectedRowOffers)
{
    const ActionAlternate verb{"Reveal", "folder"};
    struct Case {
        const char* name;
        Action row;
        QStringList expected;
        bool verbList = false;
    };
    const Case cases[] = {
        {"plain row", Action({.id = "a", .title = "A", .symbol = "s", .group = "G"}), {"Return Run"}},
        {"argument beats completion",
         Action({.id = "a", .title = "A", .symbol = "s", .group = "G",
                 .argumentPrompt = ActionArgumentPrompt{"Name"}, .completion = QStringLiteral("~/")}),
         {"Tab Arguments", "Return Run"}},
        {"everything",
         Action({.id = "a", .title = "A", .symbol = "s", .group = "G", .alternate = verb, .more = {verb},
                 .completion = QStringLiteral("~/"), .largeText = QStringLiteral("x"),
                 .previewURL = QUrl::fromLocalFile("/tmp/x")}),
         {"Tab Open folder", "Ctrl+Y Preview", "Ctrl+L Large Type", "Ctrl+Return Reveal", "Return Run", "Ctrl+K More"}},
        {"a row that cannot run offers no verbs",
         Action({.id = "a", .title = "A", .symbol = "s", .group = "G", .requirement = QStringLiteral("Needs X"),
                 .more = {verb}}),
         {"Return Run"}},
        {"verb list", Action({.id = "a", .title = "A", .symbol = "s", .group = "G", .more = {verb}}),
         {"Return Run", "← Back"}, true},
    };
    for (const Case& c : cases) {
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        Features::Palette::ActionHistoryStore historyStore{defaults};
        Features::Palette::CommandPaletteModel model{historyStore};
        model.reload({c.row});
        if (c.verbList)
            model.showActions(c.row);
        EXPECT_EQ(hintTexts(PaletteHints::footer(model)), c.expected) << c.name;
    }
}

TEST(PaletteHints, DurationsAndArgumentsReadAsTheScriptRan)
{
    EXPECT_EQ(PaletteHints::duration(9.96), QStringLiteral("10.0 s"));
    EXPECT_EQ(PaletteHints::duration(10.4), QStringLiteral("10 s"));
    EXPECT_EQ(PaletteHints::duration(12.5), QStringLiteral("13 s"));
    EXPECT_EQ(PaletteHints::duration(0.26), QStringLiteral("0.3 s"));
    EXPECT_EQ(PaletteHints::arguments({"hello", "", "New York"}), QStringLiteral("hello \"\" \"New York\""));
}

TEST(PalettePlacement, CentresOnThePointersScreenRaisedBySixteenPercent)
{
    using Screen = Features::Palette::PalettePlacement::Screen;
    const QList<Screen> screens{{QRect(0, 0, 1000, 800), QRect(0, 30, 1000, 770)},
                                {QRect(1000, 0, 2000, 1000), QRect(1000, 0, 2000, 1000)}};
    const QSize window(620, 420);
    const auto onSecond = Features::Palette::PalettePlacement::origin(screens, QPoint(1500, 10), window);
    EXPECT_EQ(onSecond, QPoint(1000 + 1000 - 310, 500 - 210 - 160));
    const auto offEveryScreen = Features::Palette::PalettePlacement::origin(screens, QPoint(-50, -50), window);
    EXPECT_EQ(offEveryScreen, QPoint(500 - 310, qRound(30 + 385.0 - 210 - 0.16 * 770)));
    EXPECT_FALSE(Features::Palette::PalettePlacement::origin({}, QPoint(), window));
}
