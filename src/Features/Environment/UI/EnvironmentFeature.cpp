#include "Features/Environment/UI/EnvironmentFeature.h"

#include "Base/Threads/IdleThreads.h"
#include "Features/Environment/BrewServicesReader.h"
#include "Features/Environment/EnvironmentService.h"
#include "Features/Environment/LocalServicesReader.h"
#include "Features/Environment/PathInspector.h"
#include "Platform/System/ShellPath.h"
#include "Features/Environment/Toolchain.h"
#include "Features/Environment/UI/DevServersSection.h"
#include "Features/Environment/UI/EnvironmentView.h"
#include "Features/Ports/PortsService.h"
#include "Shell/Panel/DeveloperHomeLines/DevServerList.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "Shell/Services/PortSharing.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>

namespace Features::Environment {

EnvironmentFeature::EnvironmentFeature(Platform::Backends& platform, Ports::PortReader& ports,
                                       Ports::PortsService& listening)
    : m_platform(platform)
    , m_listening(listening)
    , m_brew(std::make_unique<BrewServicesReader>())
    , m_localServices(std::make_unique<LocalServicesReader>(*m_brew, ports, LocalServicesReader::loginName()))
{
    m_toolPool.setObjectName(QStringLiteral("com.tessary.app.environment.tools"));
    m_toolPool.setMaxThreadCount(16);
    Base::giveBackIdleThreads(m_toolPool);
    m_service = std::make_unique<EnvironmentService>(EnvironmentService::Sources{
        [] { return Platform::ShellPath::resolve(); },
        [](const QString& path) { return PathInspector::inspect(path, PathInspector::Facts::real()); },
        [this](const QString& path) { return Toolchain::readTools(path, m_toolPool); },
        [this] { return m_localServices->read(); },
        [this](BrewServicesReader::Command command, const QString& formula) { return m_brew->run(command, formula); },
        [] {
            using namespace std::chrono;
            return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        },
    });
}

EnvironmentFeature::~EnvironmentFeature()
{
    // The reads under way use the readers and the tools' pool.
    m_service->waitForBackgroundWork();
}

void EnvironmentFeature::install(UI::FeatureContext& context)
{
    EnvironmentService& service = *m_service;
    auto view = std::make_shared<QPointer<EnvironmentView>>();
    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::environment,
        [&service, view, &navigation = context.mainWindow.navigation(), this] {
            auto* made = new EnvironmentView(
                service, navigation,
                {[this](const QString& text) { m_platform.clipboard().pasteboard().writeText(text); },
                 [this](const QString& path) { m_platform.desktop().fileManager().reveal(path); }});
            *view = made;
            return Shell::MainPage{made, made->toolbarItems()};
        },
        [&service, view] {
            if (*view)
                (*view)->showNavigationMode();
            service.refresh();
        },
        {},
        true,
    });
    addSection(context);
}

void EnvironmentFeature::addSection(UI::FeatureContext& context)
{
    Ports::PortsService& ports = m_listening;
    context.contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::devServers,
        .title = QStringLiteral("Dev Servers"),
        .symbol = QStringLiteral("chevron.left.forwardslash.chevron.right"),
        .summary = QStringLiteral("What is listening on this computer, and its Homebrew services"),
        .keywords = {"ports", "listening", "localhost", "developer", "brew services", "postgres", "redis"},
        .page = Shell::MainDestination::environment,
        .missingTile = QStringLiteral("None running"),
        .make = [this, &ports, sharing = Shell::ServiceRef<Shell::PortSharing>(context.services)] {
            return new DevServersSection(
                ports, *m_service,
                DevServersSection::Ways{
                    .share = [sharing](const Ports::ListeningPort& port) {
                        if (sharing)
                            sharing->begin(port.port);
                    },
                    .copy = [this](const QString& text) { m_platform.clipboard().pasteboard().writeText(text); },
                    .ownPid = qint32(QCoreApplication::applicationPid()),
                });
        },
        .tile = [&ports] {
            const Shell::DevServerList<Ports::ListeningPort> list(ports.ports(), false, false, ports.firstEphemeralPort());
            return Shell::PanelTileState{list.regularCount == 0 ? QStringLiteral("None running")
                                                                : QString::number(list.regularCount) + QStringLiteral(" running"),
                                         false, std::nullopt};
        },
        .watchTile = [&ports](QObject* watcher, std::function<void()> changed) {
            QObject::connect(&ports, &Ports::PortsService::portsChanged, watcher, changed);
        },
    });
}

} // namespace Features::Environment
