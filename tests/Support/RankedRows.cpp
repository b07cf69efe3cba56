#include "Support/RankedRows.h"

#include "Features/Palette/Engine/ActionMatcher.h"

using Features::Palette::ActionMatcher;

QList<Shell::Action> rankedRows(const QList<Shell::Action>& rows, const QString& query)
{
    return ActionMatcher::rank(rows, query, {});
}

bool rowMatches(const Shell::Action& row, const QString& query)
{
    return ActionMatcher::score(row, ActionMatcher::terms(query)).has_value();
}
