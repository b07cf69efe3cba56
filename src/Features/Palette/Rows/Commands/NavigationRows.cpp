#include "Features/Palette/Rows/Commands/NavigationRows.h"

#include "Shell/Palette/PaletteActionIDs.h"
#include "Shell/Controls/Control.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Shell/Palette/Action.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Panel/PanelSectionAvailability.h"

namespace Features::Palette {

namespace ActionIDs = Shell::PaletteActionIDs;

namespace {

const QString ownWindowsGroup = QString::fromLatin1(Shell::PaletteGroup::ownWindows);
const QString ownProductGroup = QString::fromLatin1(Shell::PaletteGroup::ownProduct);

// A row that shows the main window at a page, in a mode or tab where the
// page has them.
struct MainPageRow {
    QString id;
    QString title;
    QString symbol;
    QStringList keywords;
    Shell::MainDestination page;
    int scoreOffset = 0;
    std::optional<Shell::EnvironmentMode> mode = {};
    std::optional<Shell::ApplicationsTab> tab = {};
    // The switch of the controls that opens the same page.
    std::optional<QString> control = {};
};

const QList<MainPageRow>& mainPageRows()
{
    using Shell::MainDestination;
    static const QList<MainPageRow> rows{
        {ActionIDs::windowHealth, "Run Health Check", "stethoscope",
         {"health", "check", "diagnose", "problems", "review", "status", "open", "window"}, MainDestination::health},
        {ActionIDs::windowStorage, "Open Cleanup", "externaldrive.badge.minus",
         {"disk space", "clean", "caches", "duplicates", "big files", "storage", "storage analyzer", "analyzer",
          "analyser", "open", "window"},
         MainDestination::storage, Shell::PaletteWeights::cleanupPage},
        {ActionIDs::windowProcesses, "Open Processes", "list.bullet.rectangle",
         {"activity monitor", "cpu", "memory", "tasks", "process", "processes", "kill", "force quit", "task manager",
          "end task", "open", "window"},
         MainDestination::processes},
        // "open" but not "window": it reads as a task, not a place.
        {ActionIDs::windowUninstaller, "Uninstall an app", "trash",
         {"remove", "delete app", "leftovers", "applications", "apps", "uninstaller", "open"},
         MainDestination::applications, Shell::PaletteWeights::uninstallApp, std::nullopt, Shell::ApplicationsTab::apps},
        {ActionIDs::windowServers, "Open Servers & Tunnels", "server.rack",
         {"ssh", "remote", "hosts", "servers", "tunnels", "open", "window"}, MainDestination::servers},
        {ActionIDs::windowHomebrew, "Open Homebrew", "shippingbox", {"brew", "packages", "formulae", "open", "window"},
         MainDestination::homebrew},
        {ActionIDs::windowEnvironment, "Open Environment", "hammer",
         {"node", "python", "go", "rust", "java", "docker", "version", "versions", "tool versions", "toolchain", "open",
          "window"},
         MainDestination::environment, 0, Shell::EnvironmentMode::tools},
        {"window.path", "Inspect PATH", "arrow.triangle.branch",
         {"path", "which", "shell", "duplicate", "shadow", "open", "window"}, MainDestination::environment, 0,
         Shell::EnvironmentMode::path},
        {ActionIDs::windowInspector, "Open Network Inspector", "antenna.radiowaves.left.and.right",
         {"proxy", "http", "traffic", "requests", "debug", "charles", "network", "open", "window"},
         MainDestination::networkInspector},
        {"window.services", "Local services", "cylinder.split.1x2",
         {"postgres", "postgresql", "mysql", "redis", "mongodb", "nginx", "database", "start", "stop", "restart", "open",
          "window"},
         MainDestination::environment, 0, Shell::EnvironmentMode::services},
        {.id = ActionIDs::windowSnippets, .title = "Open Snippets", .symbol = "text.badge.plus",
         .keywords = {"abbreviations", "expansions", "macros", "edit", "text snippets", "open", "window"},
         .page = MainDestination::snippets, .control = "snippets"},
        {ActionIDs::windowAIUsage, "Open AI Usage", "sparkles",
         {"claude", "codex", "tokens", "usage", "limits", "ai", "llm", "agent", "open", "window"},
         MainDestination::aiUsage},
    };
    return rows;
}

Shell::Action panelSectionRow(Core::PanelSection section, const NavigationState& state, const NavigationTargets& targets)
{
    const QString name = QString::fromLatin1(Core::EnumNames<Core::PanelSection>::names[size_t(section)]);
    QStringList keywords{QStringLiteral("panel"), QStringLiteral("tab"), QStringLiteral("section")};
    keywords += state.sections.keywords(section);
    // The panel hangs from the menu bar, which this desktop calls otherwise.
    static const QString panelGroup = QStringLiteral("Tray panel");
    return Shell::Action({
        .id = QStringLiteral("panel.") + name,
        .title = QStringLiteral("Open ") + state.sections.title(section),
        .symbol = state.sections.symbol(section),
        .group = panelGroup,
        .run = [open = targets.openPanelSection, section] { open(section); },
        .subtitle = state.sections.summary(section),
        .keywords = keywords,
        .requirement = state.sectionRequirement(section),
    });
}

Shell::Action settingsWindowRow(const NavigationTargets& targets)
{
    return Shell::Action({
        .id = QString::fromLatin1(ActionIDs::windowSettings),
        .title = QStringLiteral("Open Tessary settings"),
        .symbol = QStringLiteral("gearshape"),
        .group = ownWindowsGroup,
        .run = targets.openSettings,
        .keywords = {"settings", "preferences", "prefs", "options", "tessary settings", "open"},
        .scoreOffset = Shell::PaletteWeights::settingsWindow,
    });
}

Shell::Action mainPageRow(const MainPageRow& page, const NavigationTargets& targets)
{
    return Shell::Action({
        .id = page.id,
        .title = page.title,
        .symbol = page.symbol,
        .group = ownWindowsGroup,
        .run = [page, targets] {
            if (page.mode)
                targets.setEnvironmentMode(*page.mode);
            if (page.tab)
                targets.setApplicationsTab(*page.tab);
            targets.openPage(page.page);
        },
        .keywords = page.keywords,
        .scoreOffset = page.scoreOffset,
        .supersedes = page.control ? QStringList{Shell::Control::paletteRowID(*page.control)} : QStringList{},
    });
}

Shell::Action selfUpdateRow(const NavigationState& state, const NavigationTargets& targets)
{
    // The program's updates come with the rest of the system here, so the
    // row usually carries its requirement.
    return Shell::Action({
        .id = QStringLiteral("tessary.update"),
        .title = QStringLiteral("Check for Tessary updates"),
        .symbol = QStringLiteral("arrow.triangle.2.circlepath"),
        .group = ownProductGroup,
        .run = targets.checkForUpdates,
        .keywords = {"update", "upgrade", "new version", "tessary", "release"},
        .requirement = state.updatesReady ? std::nullopt
                                          : std::optional(QStringLiteral("Updates are not set up in this build")),
    });
}

} // namespace

QList<Shell::Action> NavigationRows::rows(const NavigationState& state, const NavigationTargets& targets)
{
    QList<Shell::Action> rows;
    for (size_t i = 0; i < Core::EnumNames<Core::PanelSection>::names.size(); ++i)
        rows.append(panelSectionRow(Core::PanelSection(i), state, targets));
    rows.append(settingsWindowRow(targets));
    for (const MainPageRow& page : mainPageRows()) {
        if (!state.hasPage(page.page))
            continue;
        Shell::Action row = mainPageRow(page, targets);
        // A page named as a panel section ("Open AI Usage") is that section
        // at full size: the two would be one title twice, so the page's row
        // stands for both.
        QStringList supersedes = row.supersedes();
        for (const Shell::Action& section : std::as_const(rows)) {
            if (section.id().startsWith(QLatin1String("panel.")) && section.title() == row.title())
                supersedes.append(section.id());
        }
        row.setSupersedes(supersedes);
        rows.append(row);
    }
    rows.append(selfUpdateRow(state, targets));
    return rows;
}

std::optional<QString> NavigationRows::requirement(Core::PanelSection section,
                                                   const Shell::PanelSectionAvailability& availability)
{
    // A section the feature that brings it cannot serve here (Docker missing
    // for containers) is not the person's choice, whatever the settings say.
    if (!availability.canServe(section))
        return QStringLiteral("This computer cannot run it");
    if (availability.available().contains(section))
        return std::nullopt;
    return QStringLiteral("Switched off in Settings");
}

} // namespace Features::Palette
