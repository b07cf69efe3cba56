#include "Features/AIUsage/UI/AIUsageFeature.h"

#include "Features/AIUsage/AIUsageService.h"
#include "Features/AIUsage/UI/AIUsageSection.h"
#include "Features/AIUsage/UI/AIUsageView.h"
#include "Platform/System/ShellPath.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

namespace Features::AIUsage {

namespace {

Shell::PanelTileState aiUsageTile(const AIUsageService& service)
{
    std::optional<Shell::HomeLines::PlanLimit> limit;
    if (const std::optional<AIUsageService::ClosestLimit> closest = service.knownClosestLimit())
        limit = Shell::HomeLines::PlanLimit{closest->tool, closest->window.title, closest->window.usedPercent, closest->observedAt};
    std::optional<QString> today;
    if (service.lastScan())
        today = UsageSummary::compact(service.summary().today);
    return {Shell::HomeLines::aiUsage(limit, today, QDateTime::currentDateTime()), !service.active().isEmpty(), std::nullopt};
}

} // namespace

AIUsageFeature::AIUsageFeature()
    : m_service(std::make_unique<AIUsageService>(
          UsageScanner::Roots::standard(),
          [](const std::optional<QString>& path, const PlanLimitFetcher::Clock& now) {
              return PlanLimitFetcher(PlanLimitFetcher::Locations::standard()).fetch(path, now);
          }))
{
}

AIUsageFeature::~AIUsageFeature() = default;

void AIUsageFeature::install(UI::FeatureContext& context)
{
    AIUsageService& service = *m_service;
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::giveUsageServicePath, [&service] {
        service.setPathProvider([] { return Platform::ShellPath::resolve(); });
    }});
    context.contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::aiUsage,
        .title = QStringLiteral("AI Usage"),
        .symbol = QStringLiteral("sparkles"),
        .summary = QStringLiteral("Tokens Claude Code and Codex used, and their plan limits"),
        .keywords = {"claude", "codex", "tokens", "developer"},
        .page = Shell::MainDestination::aiUsage,
        .make = [&service] { return new AIUsageSection(service); },
        .tile = [&service] { return aiUsageTile(service); },
        .watchTile = [&service](QObject* watcher, std::function<void()> changed) {
            QObject::connect(&service, &AIUsageService::changed, watcher, changed);
        },
        // The tile reads with the home grid, without the plan limits, which
        // only the section and the page fetch.
        .beginTileReading = [&service] { service.start(false); },
        .endTileReading = [&service] { service.stop(false); },
    });
    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::aiUsage,
        [&service] {
            auto* view = new AIUsageView(service);
            return Shell::MainPage{view, {}};
        },
        [&service] { service.start(true); },
        [&service] { service.stop(true); },
    });
}

} // namespace Features::AIUsage
