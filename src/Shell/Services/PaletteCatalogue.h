#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

namespace Shell {

// The palette's rows for features that offer them outside the palette (the
// radial menu's wedges): every row of an opening with nothing typed, and the
// rows of one file; the palette provides it. GUI thread.
class PaletteCatalogue {
public:
    virtual ~PaletteCatalogue() = default;

    // Made afresh on each call.
    virtual QList<Action> all() const = 0;
    // Builds the rows without reading the disk.
    virtual QList<Action> fileRows(const QString& path) const = 0;
};

} // namespace Shell
