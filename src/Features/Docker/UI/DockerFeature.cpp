#include "Features/Docker/UI/DockerFeature.h"

#include "Features/Docker/DockerContainerLook.h"
#include "Features/Docker/DockerListCache.h"
#include "Features/Docker/DockerService.h"
#include "Features/Docker/UI/DockerCardView.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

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
    context.contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::containers,
        [&service] { return new DockerCardView(service, collapsedCount); },
        [&service] { return service.executable().has_value(); },
        [&service] { return containersTile(service); },
        [&service](QObject* watcher, std::function<void()> changed) {
            QObject::connect(&service, &DockerService::changed, watcher, changed);
        },
        [&service] {
            const std::optional<QDateTime>& lastRead = service.lastRead();
            if (!service.executable())
                return;
            if (!lastRead || lastRead->secsTo(QDateTime::currentDateTimeUtc()) > staleListingSeconds)
                service.refresh(false);
        },
    });
}

} // namespace Features::Docker
