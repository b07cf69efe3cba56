#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

// The palette's ranking, for tests of the rows a feature lends the palette:
// the rows a typed query lists, in the order shown, with no history.
QList<Shell::Action> rankedRows(const QList<Shell::Action>& rows, const QString& query);
// Whether the query lists the row at all.
bool rowMatches(const Shell::Action& row, const QString& query);
