#include "Features/NetworkInspector/UI/NetworkInspectorFeature.h"

#include "Features/NetworkInspector/InspectorPaletteSource.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Features/NetworkInspector/NetworkInspectorSettings.h"
#include "Features/NetworkInspector/Proxy/ProcessAttribution.h"
#include "Features/NetworkInspector/Proxy/SystemProxy.h"
#include "Features/NetworkInspector/UI/NetworkInspectorPage.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Backends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

#include <unistd.h>

namespace Features::NetworkInspector {

NetworkInspectorFeature::NetworkInspectorFeature(Platform::Backends& platform, Core::SettingsRules& settings)
    : m_pasteboard(platform.clipboard().pasteboard())
    , m_attribution(std::make_unique<ProcessAttribution>(platform.network().socketTable(),
                                                         platform.network().socketHolders(), quint32(::getuid())))
    , m_systemProxy(std::make_unique<SystemProxy>(
          [&network = platform.network()]() -> Platform::DesktopProxy& { return network.desktopProxy(); }, settings,
          ProxyEnvironmentFile()))
    , m_service(std::make_unique<NetworkInspectorService>(NetworkInspectorService::Environment{
          platform.network().proxySockets(), platform.network().socketTable(), m_attribution->hooks(), settings,
          *m_systemProxy}))
{
}

// The service first: its proxy asks the attribution until it stops.
NetworkInspectorFeature::~NetworkInspectorFeature()
{
    m_service.reset();
}

void NetworkInspectorFeature::install(UI::FeatureContext& context)
{
    NetworkInspectorService& service = *m_service;
    m_paletteRows = std::make_unique<InspectorPaletteSource>(InspectorPaletteSource::Proxy{
        .isRunning = [&service] { return service.isRunning(); },
        .isCapturing = [&service] { return service.isCapturing(); },
        .address = [&service] { return service.address(); },
        .start = [&service] { service.start(); },
        .stop = [&service] { service.stop(false); },
        .setCapturing = [&service](bool capturing) { service.setCapturing(capturing); },
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::inspector, m_paletteRows.get()});
    context.contributions.add(
        Shell::Contributions::Settings{QStringLiteral("networkInspector"), NetworkInspectorSettings::declarations()});
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::restoreSystemProxy,
                                                           [&service] { service.restoreSystemProxyIfNeeded(); }});
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopInspectorRestoringProxy,
                                                             [&service] { service.stop(true); }});
    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::networkInspector,
        [&service, &pasteboard = m_pasteboard, &files = context.filePicker] {
            auto* page = new NetworkInspectorPage(service, pasteboard, files);
            for (QWidget* item : page->toolbarItems())
                item->show();
            return Shell::MainPage{page, page->toolbarItems()};
        },
    });
}

} // namespace Features::NetworkInspector
