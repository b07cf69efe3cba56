#include "Features/Clipboard/TransformPaletteSource.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Clipboard/UI/ClipboardSettingsPane.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Shell/Controls/Control.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "UI/Settings/Permissions/PermissionNote.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardAutoClear.h"
#include "Features/Clipboard/ClipboardControls.h"
#include "Features/Clipboard/ClipboardEntryUse.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardHomeTile.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/LinkCleaner.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/PlainPaste.h"
#include "Features/Clipboard/PlainPasteRow.h"
#include "Features/Clipboard/SecretFilter.h"
#include "Features/Clipboard/SpareKeyRecord.h"
#include "Features/Clipboard/UI/ClipboardPanelController.h"
#include "Features/Clipboard/UI/ClipboardSection.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Hub/HubRegistry.h"
#include "Shell/Palette/PaletteActionIDs.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Services/ClipboardHistoryPause.h"
#include "Shell/Services/InstalledApps.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/SnippetSaving.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/LargeTypeController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QDir>
#include <QGuiApplication>

namespace Features::Clipboard {

namespace {

// How the desktop knows this application: the drop-down panel never pastes
// into it.
const QString clipboardOwnIdentifier = QStringLiteral("tessary");

} // namespace

ClipboardFeature::ClipboardFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_frontmost(platform.desktop().frontmostApplication())
    , m_permissions(platform.permissions().permissionProbe())
    , m_hotKeys(platform.input().hotKeys())
    , m_ownWindows(platform.desktop().ownWindows())
    , m_settings(defaults)
    , m_store(ClipboardStore::atDefaultLocation())
{
    Platform::Pasteboard& pasteboard = platform.clipboard().pasteboard();
    m_monitor = std::make_unique<ClipboardMonitor>(
        pasteboard, m_frontmost, platform.input().secureInput(), m_settings, m_store->images(),
        ClipboardMonitor::SecretRules{&SecretFilter::isMarkedPrivate, &SecretFilter::looksLikeSecret},
        &LinkCleaner::clean);
    m_history = std::make_unique<ClipboardHistoryService>(*m_store, *m_monitor, m_settings);
    m_autoClear = std::make_unique<ClipboardAutoClear>(pasteboard, platform.desktop().sleepWatcher(), *m_monitor,
                                                       m_settings);
    m_paster = std::make_unique<Paster>(pasteboard, m_frontmost, platform.input().inputTapMaker(),
                                        platform.input().keyboardLayout(), m_permissions,
                                        [] { return QGuiApplication::queryKeyboardModifiers() != Qt::NoModifier; });
    m_spareKeys = std::make_unique<SpareKeyRecord>(
        platform.input().inputTapMaker(),
        QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json")));
    m_services = std::make_unique<ClipboardServices>(pasteboard, *m_paster, *m_monitor);
    m_paletteSource = std::make_unique<ClipboardPaletteSource>(*m_history, *m_paster, m_frontmost);
    m_entryUse = std::make_unique<ClipboardEntryUse>(*m_history, *m_paster, m_settings, clipboardOwnIdentifier);
}

ClipboardFeature::~ClipboardFeature() = default;

ClipboardPanelController& ClipboardFeature::panel()
{
    if (!m_panel)
        m_panel = std::make_unique<ClipboardPanelController>(
            ClipboardPanelController::Collaborators{*m_history, *m_paster, m_permissions, m_frontmost, m_settings,
                                                    m_ownWindows, &m_hotKeys});
    return *m_panel;
}

void ClipboardFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("clipboard"), ClipboardSettings::declarations()});
    ClipboardHistoryService& history = *m_history;
    context.services.provide<Shell::ClipboardHistoryPause>(history);
    // An image or files chosen for a terminal that pastes only text.
    QObject::connect(m_paster.get(), &Paster::cannotPasteThere, m_paster.get(), [&hud = context.hud](const QString& sentence) {
        hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    });
    // A rule's result pasted into the app in front, through the clipboard.
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::paste,
        [&paster = *m_paster](const Shell::AutomationStepInput& step) -> Base::Result<void> {
            if (!paster.copyText(step.text))
                return Base::failure(QStringLiteral("Could not copy it"));
            if (!paster.pasteWhateverIsOnThePasteboard(std::nullopt))
                return Base::failure(QStringLiteral("Could only copy it"));
            return {};
        }});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::clipboard,
        Shell::FeatureLauncher::Control{
            [&history] { return history.isRunning(); },
            [&history] { history.start(); },
            [&history] { history.stop(); },
            {},
        },
        [&settings = m_settings](Shell::ServiceDemandInputs& inputs) {
            inputs.clipboardHistoryEnabled = settings.historyEnabled();
        },
    });
    // Pasting needs no permission here, so switching history on brings no note.
    contributions.add(Shell::Contributions::PresetSwitch{
        Shell::PresetControl::clipboardHistory,
        [&settings = m_settings] { return settings.historyEnabled(); },
        [&rules = context.defaults.rules(), &launcher = context.launcher](bool on) {
            rules.write(ClipboardSettings::Declared::historyEnabled, on);
            launcher.reconcile();
        },
    });
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::clipboard,
        .title = QStringLiteral("Clipboard"),
        .symbol = QStringLiteral("doc.on.clipboard"),
        .summary = QStringLiteral("Clipboard history and what it is allowed to record"),
        .missingTile = QStringLiteral("0 items"),
    };
    section.make = [this, &history, &controller = context.panel.controller(), &rules = context.defaults.rules(),
                    &launcher = context.launcher] {
        return new ClipboardSection(
            history, ClipboardSection::Hooks{
                         .openHistory =
                             [this, &controller] {
                                 const std::optional<Platform::FrontAppSnapshot> previous = controller.previousApp();
                                 controller.hide();
                                 panel().show(previous ? previous->window : std::nullopt);
                             },
                         .clear = [&history] { history.clearUnpinned(); },
                         .use =
                             [this, &controller](const ClipboardEntry& entry) {
                                 return m_entryUse->useFromPanel(entry, controller.previousApp(),
                                                                 [&controller] { controller.hide(); });
                             },
                         .setRecording =
                             [&rules, &launcher](bool on) {
                                 rules.write(ClipboardSettings::Declared::historyEnabled, on);
                                 launcher.reconcile();
                             },
                         .pasteOnSelect = [&settings = m_settings] { return settings.pasteOnSelect(); },
                     });
    };
    section.tile = [&history] { return ClipboardHomeTile::state(history.entries().size()); };
    section.watchTile = [&history](QObject* context, std::function<void()> changed) {
        QObject::connect(&history, &ClipboardHistoryService::entriesChanged, context, changed);
    };
    contributions.add(section);

    Core::CoreServices& core = context.core;
    // Before anything is typed: the spare keys a run that ended without
    // letting go left bound.
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::restoreKeyboardMapping,
                                                   [&spareKeys = *m_spareKeys] { spareKeys.start(); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startClipboardRetention,
                                                   [&history] { history.startRetentionSchedule(); }});
    const auto registerPlainTextPaste = [&history, &paster = *m_paster, &core] {
        history.registerPlainTextPasteShortcut(core.shortcutRegistry(), paster);
    };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerSelectionShortcuts, registerPlainTextPaste});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startClipboardAutoClear,
                                                   [&autoClear = *m_autoClear] { autoClear.start(); }});
    contributions.add(
        Shell::Contributions::ShortcutOwner{QStringLiteral("clipboardPlainTextPasteShortcut"), registerPlainTextPaste});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&autoClear = *m_autoClear] { autoClear.stop(); }});
    // Stops recording, and a read still waiting on a silent owner, then
    // writes the history before quitting.
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopClipboardAndFlush,
                                                     [&history, &store = *m_store, &pasteboard = m_monitor->pasteboard()] {
                                                         history.stop();
                                                         pasteboard.stopReads();
                                                         history.finishLoading();
                                                         store.flush();
                                                     }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::openClipboard,
        [this](const QVariant&) { showPanelOverFront(); },
        [&settings = m_settings](Shell::StatusMenuState& state) { state.clipboardAvailable = settings.historyEnabled(); },
    });
    contributions.add(Shell::Contributions::HubPlace{
        QString::fromLatin1(Shell::PaletteActionIDs::toolClipboard), [this] { showPanelOverFront(); },
        [&settings = m_settings]() -> std::optional<QString> {
            return settings.historyEnabled() ? std::nullopt : std::optional(Shell::HubRegistry::switchedOff);
        }});
    const auto registerPanelShortcut = [this, &core] { panel().registerShortcut(core.shortcutRegistry()); };
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::clipboard,
        .rawValue = QStringLiteral("Clipboard"),
        .symbol = QStringLiteral("doc.on.clipboard"),
        .tint = Core::Tint::orange,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 3,
        .make = [this, &contributions, &core, &launcher = context.launcher,
                 opening = UI::PermissionNote::opening(context.settingsWindow),
                 apps = Shell::ServiceRef<Shell::InstalledApps>(context.services)]() -> QWidget* {
            Core::Defaults& defaults = m_settings.defaults();
            Core::ShortcutRegistry& registry = core.shortcutRegistry();
            const QString owner = QStringLiteral("clipboardPanelShortcut");
            const QString key = ClipboardSettings::Declared::panelShortcut;
            return new ClipboardSettingsPane({
                .settings = m_settings,
                .history = *m_history,
                .autoClear = *m_autoClear,
                .reconcile = [&launcher] { launcher.reconcile(); },
                .recorder = UI::keyedRecorder(m_recorders->maker(), defaults, contributions, registry),
                .panelRecorder = [this, &defaults, &contributions, &registry, owner,
                                  key](QWidget* parent, std::function<void()> changed) {
                    return UI::recordShortcut(m_recorders->maker(), parent,
                                              Shell::ShortcutSetting(defaults, contributions, registry, key, owner),
                                              owner, std::move(changed));
                },
                .panelShortcutTaken = [&defaults, &contributions, &registry, owner, key] {
                    return Shell::ShortcutSetting(defaults, contributions, registry, key, owner).isTaken();
                },
                .accessibilityTrusted = [&permissions = m_permissions] { return permissions.isAccessibilityTrusted(); },
                .openPermissions = opening,
                .installedApps = [apps] {
                    return apps ? apps->pickable() : QList<Shell::IgnoredApp>{};
                },
            });
        },
        .synonyms = {QStringLiteral("clipboard history"), QStringLiteral("paste"), QStringLiteral("plain text"),
                     QStringLiteral("auto clear"), QStringLiteral("keep"), QStringLiteral("ignore apps"),
                     QStringLiteral("private"), QStringLiteral("credential"), QStringLiteral("secret"),
                     QStringLiteral("link cleaning"), QStringLiteral("tracking"), QStringLiteral("keep for"),
                     QStringLiteral("retention"), QStringLiteral("days"), QStringLiteral("expire"),
                     QStringLiteral("shortcut"), QStringLiteral("password"), QStringLiteral("poll"),
                     QStringLiteral("advanced")},
        .labels = ClipboardSettingsPane::labels(),
    });
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPanelShortcuts, registerPanelShortcut});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("clipboardPanelShortcut"), registerPanelShortcut});

    contributions.add(Shell::Contributions::Control{
        QStringLiteral("clipboard"), 0,
        [this, &contributions, &defaults = context.defaults, &core, &launcher = context.launcher] {
            return ClipboardControls::make({m_settings, *m_history, *m_autoClear, contributions,
                                            core.shortcutRegistry(), [&launcher] { launcher.reconcile(); }},
                                           Shell::PanelSectionAvailability(defaults, contributions));
        }});

    setRowHooks(context);
    context.services.provide<Shell::TextPasting>(*m_services);
    context.services.provide<Shell::OwnClipboardWrites>(*m_services);
    context.services.provide<Shell::TextRewrites>(*m_services);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherClipboardHistory, m_paletteSource.get()});
    m_transformRows = std::make_unique<TransformPaletteSource>(
        [&history = *m_history](const ClipboardTransform& transform) { history.transformPasteboard(transform); });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::clipboardTransforms, m_transformRows.get()});
    // The tools family's row opens the history over the window in front.
    m_toolRow = std::make_unique<Shell::PaletteRowsSource>([this] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QString::fromLatin1(Shell::PaletteActionIDs::clipboardOpen),
            .title = QStringLiteral("Open Clipboard History"),
            .symbol = QStringLiteral("doc.on.clipboard"),
            .group = QString::fromLatin1(Shell::PaletteGroup::tools),
            .run = [this] { showPanelOverFront(); },
            .keywords = {QStringLiteral("paste"), QStringLiteral("copied"), QStringLiteral("pasteboard")},
            .needsFrontmostApp = true,
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("clipboard.history"))},
        }};
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::tools, m_toolRow.get()});
    // Beside the hub's rows: the plain paste, leaving the history as it was.
    m_plainPasteRow = std::make_unique<Shell::PaletteRowsSource>([this] {
        return Shell::PaletteSource::Rows{PlainPasteRow::row([this] { PlainPaste::run(*m_paster, *m_monitor); },
                                                              m_permissions.isAccessibilityTrusted())};
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::hub, m_plainPasteRow.get()});
}

void ClipboardFeature::showPanelOverFront()
{
    panel().show(m_frontmost.activeWindow());
}

// The history's rows show files with every feature's verbs, and save a text
// as a snippet where the snippets are built.
void ClipboardFeature::setRowHooks(UI::FeatureContext& context)
{
    const Shell::Contributions& contributions = context.contributions;
    m_paletteSource->setHooks({
        .sectionShown = [&defaults = context.defaults, &contributions] {
            return Shell::PanelSectionAvailability(defaults, contributions)
                .available()
                .contains(Core::PanelSection::clipboard);
        },
        .fileVerbs = [&contributions](const QUrl& file) { return contributions.fileVerbs({file.toLocalFile()}); },
        .showLargeType = [&largeType = context.largeType](const QString& text) { largeType.show(text); },
        .saveAsSnippet = [snippets = Shell::ServiceRef<Shell::SnippetSaving>(context.services),
                          open = context.openMainWindow](const QString& text) {
            if (!snippets)
                return;
            snippets->saveAsSnippet(text);
            open(Shell::MainDestination::snippets);
        },
    });
}

} // namespace Features::Clipboard
