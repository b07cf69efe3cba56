#include "Features/Ports/PortsFeature.h"

#include "Features/Ports/ListeningPortCache.h"
#include "Features/Ports/PortCommandSource.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortPaletteRows.h"
#include "Features/Ports/PortsService.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/Network/Sockets/SocketHolders.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"
#include "Shell/ServiceDemand/ServiceDemand.h"
#include "Shell/Services/ListeningPorts.h"
#include "Shell/Services/PortStopping.h"
#include "Shell/Services/ServiceDirectory.h"

#include <unistd.h>

namespace Features::Ports {

PortsFeature::PortsFeature(Platform::Backends& platform)
    : m_reader(std::make_unique<PortReader>(platform.network().socketTable(), platform.network().socketHolders(),
                                            quint32(::getuid())))
{
    Platform::SocketHolders& holders = platform.network().socketHolders();
    Platform::AddressOpener& opener = platform.desktop().addressOpener();
    m_service = std::make_unique<PortsService>(PortsService::Environment{
        .read = [&reader = *m_reader] { return reader.listening(); },
        .firstEphemeralPort = [&reader = *m_reader] { return reader.firstEphemeralPort(); },
        .signal = Base::ProcessSignal::sendChecked,
        .program = [&holders](qint32 pid) { return holders.program(pid); },
        .owner = [&holders](qint32 pid) { return holders.effectiveUser(pid); },
        .open = [&opener](const QString& address) { opener.open(address); },
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::getuid()),
    });
    m_typedCache = std::make_unique<ListeningPortCache>([&reader = *m_reader] { return reader.listening(); });
}

PortsFeature::~PortsFeature() = default;

void PortsFeature::install(Shell::FeatureContext& context)
{
    PortsService& service = *m_service;
    context.services.provide<Shell::ListeningPorts>(*m_reader);
    context.services.provide<Shell::PortStopping>(service);
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::ports,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] { service.start(*Shell::ServiceDemand::startInterval(Shell::BackgroundService::ports)); },
            [&service] { service.stop(); },
            {},
        },
    });
    context.contributions.add(
        Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
    m_paletteRows = PortPaletteRows::source(service, qint32(::getpid()));
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::developerPorts, m_paletteRows.get()});
    m_commandRows = std::make_unique<PortCommandSource>(PortCommandSource::Parts{
        .ports = *m_typedCache,
        .stop = [&service](const ListeningPort& port) { service.kill(port); },
        .ownPid = qint32(::getpid()),
    });
    context.contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedSystemCommand, m_commandRows.get()});
}

} // namespace Features::Ports
