#include "Features/Processes/UI/ProcessesFeature.h"

#include "Core/Readings/Processes/ProcessIconCache.h"
#include "Features/Processes/ProcessExitWatch.h"
#include "Features/Processes/ProcessService.h"
#include "Features/Processes/UI/BusiestProcessList.h"
#include "Features/Processes/UI/MonitorProcessesCard.h"
#include "Features/Processes/UI/ProcessesView.h"
#include "Features/Processes/UI/SystemStrainCardView.h"
#include "Platform/Applications/AppQuit.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Backends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/Hardware/Processes/ProcessIdentities.h"
#include "Platform/Network/NetworkBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QDeadlineTimer>

#include <chrono>

#include <unistd.h>

namespace Features::Processes {

namespace {

constexpr double processSampleInterval = 2;

ProcessService::Environment serviceEnvironment(Platform::Backends& platform)
{
    Platform::ProcessTable& table = platform.hardware().processTable();
    Platform::ProcessNetworkReader& network = platform.network().processNetwork();
    Platform::ProcessIdentities& identities = platform.hardware().processIdentities();
    Platform::ApplicationsBackends& applications = platform.applications();
    return {
        .sample = [&table] { return table.snapshot(); },
        .network = [&network] { return network.read(); },
        .stopSampling = [&table] { table.stop(); },
        .gpuClients = [&table](qint32 pid) { return table.gpuClients(pid); },
        .applications = [&applications] { return applications.runningApplications().applications(); },
        .now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
        .identity = [&identities](qint32 pid) -> std::optional<std::pair<quint64, std::optional<QString>>> {
            const auto process = identities.process(pid);
            if (!process)
                return std::nullopt;
            return std::pair{process->startTime, process->executablePath};
        },
        .signal = Base::ProcessSignal::sendChecked,
        .askToQuit = [&applications](const Platform::RunningApplication& app) { applications.appQuit().quit(app); },
        .waitForExit = ProcessExitWatch::watch,
        .launch = [&applications](const QString& entry) { return applications.catalogue().launch(entry); },
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::getuid()),
    };
}

} // namespace

ProcessesFeature::ProcessesFeature(Platform::Backends& platform, const Core::SystemMonitor& monitor,
                                   std::function<Core::ProcessIconCache&()> icons)
    : m_platform(platform)
    , m_monitor(monitor)
    , m_icons(std::move(icons))
    , m_service(std::make_unique<ProcessService>(serviceEnvironment(platform)))
{
}

ProcessesFeature::~ProcessesFeature() = default;

void ProcessesFeature::install(UI::FeatureContext& context)
{
    ProcessService& service = *m_service;
    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::processes,
        [this, &service] { return ProcessesView::page(service, m_platform); },
        [&service] { service.start(processSampleInterval); },
        [&service] { service.stop(); },
    });
    context.contributions.add(Shell::Contributions::PageCard{
        Shell::MainDestination::system,
        [this, &service, &mainWindow = context.mainWindow]() -> QWidget* {
            Core::ProcessIconCache& icons = m_icons();
            auto* card = new MonitorProcessesCard(service, m_monitor, icons,
                                                  [&mainWindow] { mainWindow.show(Shell::MainDestination::processes); });
            // The processes' icons serve the card alone, and go with it.
            QObject::connect(card, &QObject::destroyed, &icons, &Core::ProcessIconCache::letGo);
            return card;
        },
        [&service](bool inView) {
            if (inView)
                service.start(processSampleInterval);
            else
                service.stop();
        },
    });
    // The System section's card of what strains the system opens the list.
    context.contributions.add(Shell::Contributions::SectionCard{
        Core::PanelSection::system, [&service, &mainWindow = context.mainWindow]() -> QWidget* {
            return new SystemStrainCardView(service, [&mainWindow] { mainWindow.show(Shell::MainDestination::processes); });
        }});
    m_busiest = std::make_unique<BusiestProcessList>(service);
    context.services.provide<Shell::BusiestProcesses>(*m_busiest);
    context.contributions.add(
        Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
}

} // namespace Features::Processes
