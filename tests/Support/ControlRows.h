#pragma once

#include "Shell/Controls/ControlGroup.h"

#include <QList>
#include <QString>

#include <ostream>

// What a switch's row shows, for checking a feature's switches against
// their table row by row.
struct ControlRow {
    QString id;
    QString title;
    QString summary;
    QString symbol;
    bool inPalette = true;
};

// The switch with this id in `groups`; null when none has it.
const Shell::Control* findControl(const QList<Shell::ControlGroup>& groups, const QString& id);
// The group with this id; null when none.
const Shell::ControlGroup* findGroup(const QList<Shell::ControlGroup>& groups, const QString& id);
ControlRow rowOf(const Shell::Control& control);
bool operator==(const ControlRow& a, const ControlRow& b);

inline void PrintTo(const ControlRow& row, std::ostream* out)
{
    *out << row.id.toStdString() << " | " << row.title.toStdString() << " | " << row.summary.toStdString() << " | "
         << row.symbol.toStdString() << " | " << (row.inPalette ? "palette" : "not in palette");
}
