#include "Features/Disks/DiskPaletteSource.h"

#include "Features/Disks/DiskPaletteRows.h"
#include "Features/Disks/DiskService.h"

namespace Features::Disks {

DiskPaletteSource::DiskPaletteSource(DiskService& service)
    : m_rows(
          [&service] {
              return DiskPaletteRows::rows(service.disks(), [&service](const Disk& disk) { service.eject(disk); });
          },
          [&service] { service.refresh(); })
{
    QObject::connect(&service, &DiskService::disksChanged, m_rows.receiver(), [this] { m_rows.readingArrived(); });
}

Shell::PaletteSource::Rows DiskPaletteSource::rows(const Shell::PaletteOpening&)
{
    return m_rows.opened();
}

void DiskPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    m_rows.awaitReading(std::move(deliver));
}

} // namespace Features::Disks
