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
    QStringList demotedBefore;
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
                   .supersedes = {"x.y"},
                   .demotedUnlessTyped = polishCase.demotedBefore});
}

} // namespace

TEST(PolishPass, DemotesOnlyTheRowsItNamesAndLeavesWhatRowsSupersede)
{
    const QList<PolishCase> cases{
        {"keyboard.clean", {}, {"keyboard", "keys", "wipe"}},
        // A row that stands for a control says so itself; the pass adds nothing.
        {"presentation.toggle", {}, {}},
        {"clipboard.open", {}, {}},
        // The settings words replace whatever the row had.
        {"settings.Keyboard Shortcuts", {"old"}, settingsWords},
        {"settings.General", {}, settingsWords},
        // Only the word with its dot, at the start, counts.
        {"window.settings", {}, {}},
        {"settings", {}, {}},
        {"mysettings.pane", {}, {}},
        {"control.presentation", {}, {}},
        {"other.row", {"z"}, {"z"}},
    };
    QList<Action> rows;
    for (const PolishCase& polishCase : cases)
        rows.append(rowWith(polishCase));

    const QList<Action> polished = PolishPass::polished(rows);

    ASSERT_EQ(polished.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases.at(i).id.toStdString());
        const Action& row = polished.at(i);
        EXPECT_EQ(row.supersedes(), QStringList{"x.y"});
        EXPECT_EQ(row.demotedUnlessTyped(), cases.at(i).demotedAfter);
        // Nothing else moves or changes.
        EXPECT_EQ(row, rows.at(i));
        EXPECT_EQ(row.keywords(), rows.at(i).keywords());
        EXPECT_EQ(row.haystack().size(), rows.at(i).haystack().size());
        EXPECT_EQ(row.haystack().first().text, rows.at(i).haystack().first().text);
    }
    EXPECT_TRUE(PolishPass::polished({}).isEmpty());
}
