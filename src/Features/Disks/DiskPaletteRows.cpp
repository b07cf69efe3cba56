#include "Features/Disks/DiskPaletteRows.h"

namespace Features::Disks {

QList<Shell::Action> DiskPaletteRows::rows(const QList<Disk>& disks, const std::function<void(const Disk&)>& eject)
{
    QList<Shell::Action> rows;
    for (const Disk& disk : disks) {
        if (!disk.isEjectable)
            continue;
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("disks.eject.") + disk.id,
            .title = QStringLiteral("Eject ") + disk.name,
            .symbol = QStringLiteral("eject"),
            .group = QStringLiteral("Disks"),
            .run = [disk, eject] {
                if (eject)
                    eject(disk);
            },
            .subtitle = QStringLiteral("Disk"),
            .keywords = {QStringLiteral("unmount"), QStringLiteral("remove"), QStringLiteral("usb"),
                         QStringLiteral("external"), disk.name.toLower()},
        });
    }
    return rows;
}

} // namespace Features::Disks
