#include "Features/Disks/DisksHomeTile.h"

#include "Base/Text/ByteFormatting.h"

#include <algorithm>

namespace Features::Disks {

Shell::PanelTileState DisksHomeTile::state(const QList<Disk>& disks)
{
    if (disks.isEmpty())
        return Shell::PanelTileState::withoutService();
    const auto internal = std::find_if(disks.cbegin(), disks.cend(), [](const Disk& disk) { return disk.isInternal; });
    const Disk& shown = internal != disks.cend() ? *internal : disks.first();
    const quint64 freeBytes = quint64(std::max<qint64>(shown.freeBytes, 0));
    return {Base::ByteFormatting::size(freeBytes) + QStringLiteral(" free"), false, std::nullopt};
}

} // namespace Features::Disks
