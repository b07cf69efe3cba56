#include "Features/Clipboard/ClipboardHomeTile.h"

namespace Features::Clipboard {

Shell::PanelTileState ClipboardHomeTile::state(qsizetype entries)
{
    const QString line = entries == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(entries);
    return {line, false, std::nullopt};
}

} // namespace Features::Clipboard
