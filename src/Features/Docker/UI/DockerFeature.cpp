#include "Features/Docker/UI/DockerFeature.h"

#include "Features/Docker/DockerContainerLook.h"
#include "Features/Docker/DockerListCache.h"
#include "Features/Docker/DockerLogFile.h"
#include "Features/Docker/DockerPaletteSearch.h"
#include "Features/Docker/DockerService.h"
#include "Features/Docker/UI/DockerCardView.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"
#include "Shell/Services/FileOpener.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

namespace Features::Docker {

namespace {

// The home grid reads again when the last listing is older than this.
constexpr qint64 staleListingSeconds = 20;

Shell::PanelTileState containersTile(const DockerService& service)
{
    return {DockerCardView::statusLine(service), DockerContainerLook::runningCount(service.containers()) > 0,
            std::nullopt};
}

} // namespace

DockerFeature::DockerFeature()
    : m_service(std::make_unique<DockerService>())
    , m_listCache(std::make_unique<DockerListCache>(DockerListCache::clientRead(), DockerListCache::steadyMilliseconds))
{
}

DockerFeature::~DockerFeature() = default;

void DockerFeature::install(UI::FeatureContext& context)
{
    DockerService& service = *m_service;
    m_paletteSearch = std::make_unique<DockerPaletteSearch>(DockerPaletteSearch::Environment{
        .cache = *m_listCache,
        .service = service,
        .overlay = [&hud = context.hud](const QString& text, const QString& symbol, bool failed) {
            hud.show(text, symbol, failed ? UI::HUD::errorTint : UI::HUD::primaryTint());
        },
        .open = [opener = Shell::ServiceRef<Shell::FileOpener>(context.services)](const QString& path) {
            if (opener)
                opener->open(path);
        },
        .logFolder = DockerLogFile::folder,
    });
    // The scripts' list filters pass on the queries they do not take.
    context.services.provide<Shell::ContainerSearch>(*m_paletteSearch);
    context.contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::containers,
        .title = QStringLiteral("Containers"),
        .symbol = QStringLiteral("shippingbox"),
        .summary = QStringLiteral("Docker containers: ports, memory, start, stop and logs"),
        .keywords = {"docker", "orbstack", "colima", "compose", "developer"},
        .missingTile = Shell::HomeLines::containers(Shell::HomeLines::DockerAvailability::unknown, 0),
        .make = [&service] { return new DockerCardView(service, collapsedCount); },
        .isAvailable = [&service] { return service.executable().has_value(); },
        .tile = [&service] { return containersTile(service); },
        .watchTile = [&service](QObject* watcher, std::function<void()> changed) {
            QObject::connect(&service, &DockerService::changed, watcher, changed);
        },
        .refreshOnShow = [&service] {
            const std::optional<QDateTime>& lastRead = service.lastRead();
            if (!service.executable())
                return;
            if (!lastRead || lastRead->secsTo(QDateTime::currentDateTimeUtc()) > staleListingSeconds)
                service.refresh(false);
        },
    });
}

} // namespace Features::Docker
