#pragma once

#include <QList>
#include <QString>

namespace Shell {

// A one-place move a home tile's context menu offers.
enum class PanelTileMove { earlier, later };

class PanelTileMoves {
public:
    // Earlier unless the tile is first, then later unless it is last.
    static QList<PanelTileMove> available(int index, int count);
    // The menu title for the tile at an index of a grid with that many
    // columns (at least one): earlier is up from the first column and left
    // otherwise; later is down from the last column and right otherwise.
    static QString title(PanelTileMove move, int index, int columns);
    // The step through the shown sections.
    static int step(PanelTileMove move) { return move == PanelTileMove::earlier ? -1 : +1; }
};

} // namespace Shell
