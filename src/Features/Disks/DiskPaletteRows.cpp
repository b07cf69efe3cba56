#include "Features/Disks/DiskPaletteRows.h"

#include "Features/Disks/DiskService.h"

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

std::unique_ptr<Shell::RefreshedRows> DiskPaletteRows::source(DiskService& service)
{
    return std::make_unique<Shell::RefreshedRows>(
        [&service] { return rows(service.disks(), [&service](const Disk& disk) { service.eject(disk); }); },
        [&service] { service.refresh(); },
        [&service](QObject* context, std::function<void()> arrived) {
            QObject::connect(&service, &DiskService::disksChanged, context, std::move(arrived));
        });
}

} // namespace Features::Disks
