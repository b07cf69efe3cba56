#include "Features/RadialMenu/RadialActionChoices.h"

#include <gtest/gtest.h>

using Features::RadialMenu::RadialActionChoices;

namespace {

Shell::Action choiceRow(const QString& id, const QString& title, bool remembers = true, bool searchOnly = false,
                        std::optional<QString> fills = std::nullopt)
{
    return Shell::ActionFields{.id = id,
                               .title = title,
                               .symbol = QStringLiteral("star"),
                               .group = QStringLiteral("Tools"),
                               .isSearchOnly = searchOnly,
                               .remembers = remembers,
                               .fillsQuery = fills};
}

QStringList ids(const QList<Shell::Action>& rows)
{
    QStringList listed;
    for (const Shell::Action& row : rows)
        listed << row.id();
    return listed;
}

} // namespace

// Rows that do not remember or that fill the query are never listed, even
// typed exactly; search-only rows only once typed; spaces and tabs around a
// query change nothing.
TEST(RadialActionChoices, ListsRowsThatRunAndRanksTypedQueries)
{
    const RadialActionChoices choices({
        choiceRow("timer.start", "Start a Timer"),
        choiceRow("calc.answer", "Forgotten Timer", false),
        choiceRow("timer.fill", "Timer Command", true, false, QStringLiteral("timer ")),
        choiceRow("palette.open", "Open the Command Palette", true, true),
        choiceRow("clipboard.open", "Open Clipboard History"),
    });
    EXPECT_EQ(ids(choices.candidates()), (QStringList{"timer.start", "palette.open", "clipboard.open"}));
    EXPECT_EQ(ids(choices.results({})), (QStringList{"timer.start", "clipboard.open"}));
    EXPECT_EQ(ids(choices.results(QStringLiteral(" \t "))), (QStringList{"timer.start", "clipboard.open"}));
    EXPECT_EQ(ids(choices.results(QStringLiteral("timer"))), (QStringList{"timer.start"}));
    EXPECT_EQ(ids(choices.results(QStringLiteral("Forgotten Timer"))), QStringList());
    EXPECT_EQ(ids(choices.results(QStringLiteral("palette"))), (QStringList{"palette.open"}));
    EXPECT_EQ(choices.results(QStringLiteral("  open\t")), choices.results(QStringLiteral("open")));
    EXPECT_TRUE(choices.results(QStringLiteral("zzzz")).isEmpty());
}

// At most 80 rows, with nothing typed and typed; rows that score alike
// follow their ids in ascending order.
TEST(RadialActionChoices, KeepsTheFirstEightyAndBreaksTiesByID)
{
    QList<Shell::Action> catalogue;
    for (int n = 99; n >= 0; --n)
        catalogue << choiceRow(QStringLiteral("same.%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("Same Title"));
    const RadialActionChoices choices(catalogue);
    const QList<Shell::Action> untyped = choices.results({});
    ASSERT_EQ(untyped.size(), 80);
    EXPECT_EQ(untyped.first().id(), QStringLiteral("same.099"));
    const QList<Shell::Action> typed = choices.results(QStringLiteral("same"));
    ASSERT_EQ(typed.size(), 80);
    EXPECT_EQ(typed.first().id(), QStringLiteral("same.000"));
    EXPECT_EQ(typed.last().id(), QStringLiteral("same.079"));
}
