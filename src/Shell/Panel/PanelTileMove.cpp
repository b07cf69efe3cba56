#include "Shell/Panel/PanelTileMove.h"

#include <algorithm>

namespace Shell {

QList<PanelTileMove> PanelTileMoves::available(int index, int count)
{
    QList<PanelTileMove> moves;
    if (index > 0)
        moves.append(PanelTileMove::earlier);
    if (index < count - 1)
        moves.append(PanelTileMove::later);
    return moves;
}

QString PanelTileMoves::title(PanelTileMove move, int index, int columns)
{
    const int column = index % std::max(columns, 1);
    if (move == PanelTileMove::earlier)
        return column == 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Left");
    return column == std::max(columns, 1) - 1 ? QStringLiteral("Move Down") : QStringLiteral("Move Right");
}

} // namespace Shell
