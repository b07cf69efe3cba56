#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

namespace Shell {

// The palette's rows for features that offer them outside the palette (the
// radial menu's wedges, the action shortcuts): every row of an opening with
// nothing typed, the rows of one file, and the palette opened where a row
// needs it; the palette provides it. GUI thread.
class PaletteCatalogue {
public:
    virtual ~PaletteCatalogue() = default;

    // Made afresh on each call.
    virtual QList<Action> all() const = 0;
    // Builds the rows without reading the disk.
    virtual QList<Action> fileRows(const QString& path) const = 0;
    // Whether the row of this id is one the palette shows now.
    virtual bool shows(const QString& id) const = 0;
    // The palette opened with `query` typed.
    virtual void openWithQuery(const QString& query) = 0;
    // The palette opened asking for the row's arguments.
    virtual void openForArguments(const Action& row) = 0;
};

} // namespace Shell
