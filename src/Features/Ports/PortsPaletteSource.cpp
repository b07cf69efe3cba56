#include "Features/Ports/PortsPaletteSource.h"

#include "Features/Ports/PortPaletteRows.h"
#include "Features/Ports/PortsService.h"

namespace Features::Ports {

PortsPaletteSource::PortsPaletteSource(PortsService& service, qint32 ownPid)
    : m_rows(
          [&service, ownPid] {
              return PortPaletteRows::rows({service.ports(), service.firstEphemeralPort(), ownPid},
                                           [&service](const ListeningPort& port) { service.kill(port); });
          },
          // While polling the list is at most a few seconds old.
          [&service] {
              if (!service.isRunning())
                  service.refresh();
          })
{
    QObject::connect(&service, &PortsService::portsChanged, m_rows.receiver(), [this] { m_rows.readingArrived(); });
}

Shell::PaletteSource::Rows PortsPaletteSource::rows(const Shell::PaletteOpening&)
{
    return m_rows.opened();
}

void PortsPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    m_rows.awaitReading(std::move(deliver));
}

} // namespace Features::Ports
