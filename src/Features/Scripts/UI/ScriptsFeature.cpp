#include "Features/Scripts/UI/ScriptsFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Core/Services/CoreServices.h"
#include "Platform/System/ShellPath.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Scripts/ScriptFilterRunner.h"
#include "Features/Scripts/ScriptKeywords.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Features/Scripts/ScriptSteps.h"
#include "Features/Scripts/ScriptsPaletteSource.h"
#include "Features/Scripts/TunnelsPaletteSource.h"
#include "Features/Scripts/WorkflowPaletteSource.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ContainerSearch.h"
#include "Shell/Services/FileOpener.h"
#include "Shell/Services/TextPasting.h"
#include "Shell/Services/ScriptOutput.h"
#include "Shell/Services/ScriptRun.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace Features::Scripts {

ScriptsFeature::ScriptsFeature(Platform::Backends& platform, Servers::TunnelService& tunnels)
    : m_platform(platform)
    , m_tunnels(tunnels)
    , m_path(std::make_unique<ScriptPath>([] { return Platform::ShellPath::resolve(); }))
    , m_runner(std::make_unique<ScriptRunner>(*m_path))
    , m_filters(std::make_unique<ScriptFilterRunner>(*m_path))
    , m_steps(std::make_unique<ScriptSteps>(scriptsFolder(), *m_runner, *m_path))
    , m_keywords(std::make_unique<ScriptKeywords>(scriptsFolder()))
{
}

ScriptsFeature::~ScriptsFeature() = default;

QString ScriptsFeature::scriptsFolder()
{
    return Base::ApplicationSupport::subdirectory(QStringLiteral("Scripts"));
}

void ScriptsFeature::install(UI::FeatureContext& context)
{
    Platform::FileManager& fileManager = m_platform.desktop().fileManager();
    Platform::Pasteboard& pasteboard = m_platform.clipboard().pasteboard();
    // Files by their type, never run; nothing in a build without the palette.
    const auto openFile = [opener = Shell::ServiceRef<Shell::FileOpener>(context.services)](const QString& path) {
        if (opener)
            opener->open(path);
    };
    // A row made before another script started is checked again when chosen.
    auto run = [&runner = *m_runner, &hud = context.hud](const UserScript& script, const QStringList& arguments) {
        if (runner.state() == Shell::ScriptRun::State::running) {
            hud.show(QStringLiteral("Another script is running"), QStringLiteral("exclamationmark.triangle.fill"),
                     UI::HUD::errorTint);
            return;
        }
        runner.run(script, arguments);
    };
    auto reveal = [&fileManager](const QString& path) { fileManager.reveal(path); };

    m_scripts = std::make_unique<ScriptsPaletteSource>(
        scriptsFolder, *m_runner,
        ScriptRows::Hooks{
            .run = run,
            .stop = [&runner = *m_runner] { runner.stop(); },
            .reveal = reveal,
            .openFolder = [openFile] { openFile(scriptsFolder()); },
            .createExample = [] { return ScriptLibrary::createExample(scriptsFolder()); },
        });
    m_workflows = std::make_unique<WorkflowPaletteSource>(
        scriptsFolder, *m_filters,
        WorkflowRows::Hooks{
            .home = QDir::homePath(),
            .fileExists = [](const QString& path) { return QFileInfo::exists(path); },
            // Web pages in the browser; files by their type, never run.
            .open = [openFile](const QUrl& url) {
                if (url.isLocalFile())
                    openFile(url.toLocalFile());
                else
                    QDesktopServices::openUrl(url);
            },
            .copy = [&pasteboard](const QString& text) { pasteboard.writeText(text); },
            .paste = [&pasteboard, paster = Shell::ServiceRef<Shell::TextPasting>(context.services)](const QString& text) {
                if (paster)
                    paster->pasteText(text);
                else
                    pasteboard.writeText(text);
            },
            .run = run,
            .runnerBusy = [&runner = *m_runner] { return runner.state() == Shell::ScriptRun::State::running; },
            .reveal = reveal,
            .createFilterExample = [] { return ScriptLibrary::createFilterExample(scriptsFolder()); },
            .drawContents = [&icons = context.fileIcons](const QString& path) { icons.drawContents(path); },
        });
    // A query no list filter takes may be a container query.
    m_workflows->setFallbackSearch([search = Shell::ServiceRef<Shell::ContainerSearch>(context.services)](
                                       const QString& query, auto deliver) {
        if (!search || !search->live(query, deliver))
            deliver({});
    });
    m_tunnelRows = std::make_unique<TunnelsPaletteSource>(m_tunnels);

    Shell::Contributions& contributions = context.contributions;
    context.services.provide<Shell::ScriptRun>(*m_runner);
    context.services.provide<Shell::ScriptOutput>(*m_steps);
    // Where a Shortcut is asked for, one of the person's scripts stands in.
    context.core.shortcutRunner().lend({
        .names = [&steps = *m_steps] {
            QStringList names;
            for (const Shell::AutomationChoice& choice : steps.choices())
                names.append(choice.id);
            return names;
        },
        .run = [&steps = *m_steps](const QString& name) { return steps.run(name, {}); },
    });
    addAutomationSteps(contributions);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherUserScripts, m_scripts.get()});
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherTunnels, m_tunnelRows.get()});
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::workflows, m_workflows.get()});
    contributions.add(
        Shell::Contributions::Teardown{Shell::TeardownStep::stopUserScript, [&runner = *m_runner] { runner.stop(); }});
}

// A rule starts a script as the palette's run; no keyword rule may take a
// word a script's filter answers to.
void ScriptsFeature::addAutomationSteps(Shell::Contributions& contributions)
{
    ScriptSteps& steps = *m_steps;
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::runScript,
        [&steps](const Shell::AutomationStepInput& step) { return steps.run(step.id, step.text); },
        [&steps] { return steps.choices(); },
    });
    contributions.add(Shell::Contributions::ReservedWords{[&keywords = *m_keywords] { return keywords.keywords(); }});
}

} // namespace Features::Scripts
