#include "Features/Palette/Rows/PolishPass.h"

#include "Shell/Palette/Action.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::PolishPass;

namespace {

const QStringList settingsWords{"settings", "setting", "preferences", "prefs", "pane", "options"};

struct PolishCase {
    QString id;
    QStringList supersedesBefore;
    QStringList demotedBefore;
    QStringList supersedesAfter;
    QStringList demotedAfter;
};

Action rowWith(const PolishCase& polishCase)
{
    return Action({.id = polishCase.id,
                   .title = "Title " + polishCase.id,
                   .symbol = "s",
                   .group = "G",
                   .subtitle = "sub",
                   .keywords = {"k"},
                   .supersedes = polishCase.supersedesBefore,
                   .demotedUnlessTyped = polishCase.demotedBefore});
}

} // namespace

TEST(PolishPass, TiesControlDuplicatesAndDemotesOnlyTheRowsItNames)
{
    const QList<PolishCase> cases{
        {"keyboard.clean", {}, {}, {"control.keyboardCleaning"}, {"keyboard", "keys", "wipe"}},
        // Existing entries stay in front.
        {"presentation.toggle", {"a.b"}, {}, {"a.b", "control.presentation"}, {}},
        {"clipboard.open", {}, {}, {"control.clipboard.history"}, {}},
        {"audio.output.cycle", {}, {}, {"control.sound.cycleOutput"}, {}},
        // The settings words replace whatever the row had.
        {"settings.Keyboard Shortcuts", {}, {"old"}, {}, settingsWords},
        {"settings.General", {}, {}, {}, settingsWords},
        // Only the word with its dot, at the start, counts.
        {"window.settings", {}, {}, {}, {}},
        {"settings", {}, {}, {}, {}},
        {"mysettings.pane", {}, {}, {}, {}},
        {"control.presentation", {}, {}, {}, {}},
        {"other.row", {"x.y"}, {"z"}, {"x.y"}, {"z"}},
    };
    QList<Action> rows;
    for (const PolishCase& polishCase : cases)
        rows.append(rowWith(polishCase));

    const QList<Action> polished = PolishPass::polished(rows);

    ASSERT_EQ(polished.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases.at(i).id.toStdString());
        const Action& row = polished.at(i);
        EXPECT_EQ(row.supersedes(), cases.at(i).supersedesAfter);
        EXPECT_EQ(row.demotedUnlessTyped(), cases.at(i).demotedAfter);
        // Nothing else moves or changes.
        EXPECT_EQ(row, rows.at(i));
        EXPECT_EQ(row.keywords(), rows.at(i).keywords());
        EXPECT_EQ(row.haystack().size(), rows.at(i).haystack().size());
        EXPECT_EQ(row.haystack().first().text, rows.at(i).haystack().first().text);
    }
    EXPECT_TRUE(PolishPass::polished({}).isEmpty());
}
