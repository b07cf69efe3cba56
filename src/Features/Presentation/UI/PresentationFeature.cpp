#include "Features/Presentation/UI/PresentationFeature.h"

#include "Base/Log/Log.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Core/Services/CoreServices.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Presentation/CoverWallpaper.h"
#include "Features/Presentation/PresentationMode.h"
#include "Features/Presentation/UI/DesktopCover.h"
#include "Features/Presentation/UI/PresentationSettingsSection.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/Services/ClipboardHistoryPause.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/PresentationState.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "UI/Settings/ShortcutRecorders.h"

namespace Features::Presentation {

PresentationFeature::PresentationFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform), m_defaults(defaults), m_cover(std::make_unique<DesktopCover>(platform.desktop().ownWindows()))
{
}

PresentationFeature::~PresentationFeature() = default;

void PresentationFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Platform::DesktopSettings& desktopSettings = m_platform.desktop().settings();
    // A build without keep awake or the clipboard history leaves those as they are.
    const Shell::ServiceRef<Shell::KeepAwakeControl>& keepAwake = m_keepAwake.emplace(context.services);
    const Shell::ServiceRef<Shell::ClipboardHistoryPause>& clipboard = m_clipboard.emplace(context.services);
    m_mode = std::make_unique<PresentationMode>(
        m_defaults,
        PresentationMode::Surroundings{
            .coverDesktop = [this, &desktopSettings] { m_cover->show(CoverWallpaper::current(desktopSettings)); },
            .uncoverDesktop = [this] { m_cover->hide(); },
            .isKeptAwake = [&keepAwake] { return !keepAwake || keepAwake->isActive(); },
            // Keep awake logs its own reason and says it on screen.
            .keepAwake = [&keepAwake]() -> Base::Result<void> {
                keepAwake->activate(std::nullopt, true);
                if (!keepAwake->isActive())
                    return Base::failure(QStringLiteral("keep awake did not start"));
                return {};
            },
            .stopKeepingAwake = [&keepAwake] { keepAwake->deactivate(); },
            .isRecordingClipboard = [&clipboard] { return clipboard && clipboard->isRecording(); },
            .pauseClipboard = [&clipboard](bool paused) { clipboard->setPaused(paused); },
            .runShortcut = [&runner = context.core.shortcutRunner()](const QString& name) { runner.run(name); },
            .showOverlay = [&hud = context.hud](const QString& text, const QString& symbol) {
                hud.show(text, symbol, UI::HUD::primaryTint());
            },
            .showFailure = [&hud = context.hud](const QString& sentence) {
                hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
            },
        });
    PresentationMode& mode = *m_mode;
    context.services.provide<Shell::PresentationState>(mode);
    Shell::Contributions& contributions = context.contributions;
    contributions.add(
        Shell::Contributions::Settings{QStringLiteral("presentation"), PresentationSettings::declarations()});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::togglePresenting, [&mode](const QVariant&) { mode.toggle(); },
        [&mode](Shell::StatusMenuState& state) { state.presenting = mode.isOn(); }});
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.presentation"), [&mode] { mode.toggle(); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPresentationScratchpadAndRadialMenu,
                                                   [this, &registry = context.core.shortcutRegistry()] { registerShortcut(registry); }});
    contributions.add(Shell::Contributions::ShortcutOwner{PresentationSettings::shortcutOwner,
                                                          [this, &registry = context.core.shortcutRegistry()] { registerShortcut(registry); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopPresentationAndKeepAwake,
                                                     [&mode] { mode.stop(); }});
    // In the system group, after the palette and the login switch.
    contributions.add(Shell::Contributions::Control{QStringLiteral("system"), 2, [&mode] {
        Shell::Control control{
            .id = QStringLiteral("presentation"),
            .title = QStringLiteral("Presentation mode"),
            .summary = QStringLiteral("Hides desktop icons, keeps the screen on and pauses Clipboard History while "
                                      "you share your screen."),
            .symbol = QStringLiteral("videoprojector"),
        };
        control.isOn = [&mode] { return mode.isOn(); };
        control.setOn = [&mode](bool on) {
            if (on)
                mode.start();
            else
                mode.stop();
        };
        return QList<Shell::Control>{control};
    }});
    addSettingsPane(context);
    // The row reads the mode as it is made, and again as it runs.
    m_navigationRow = std::make_unique<Shell::PaletteRowsSource>([&mode = *m_mode] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("presentation.toggle"),
            .title = mode.isOn() ? QStringLiteral("Stop presenting") : QStringLiteral("Start presenting"),
            .symbol = QStringLiteral("videoprojector"),
            .group = QString::fromLatin1(Shell::PaletteGroup::ownProduct),
            .run = [&mode] {
                if (mode.isOn())
                    mode.stop();
                else
                    mode.start();
            },
            .subtitle = QStringLiteral("Hides desktop icons, keeps the screen on, pauses Clipboard History"),
            .keywords = {"present", "presentation", "screen share", "sharing", "meeting", "zoom", "demo", "focus",
                         "do not disturb"},
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("presentation"))},
        }};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::navigation, m_navigationRow.get()});
}

void PresentationFeature::addSettingsPane(UI::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::presentation,
        .rawValue = QStringLiteral("Presentation"),
        .navigationTitle = {},
        .symbol = QStringLiteral("videoprojector"),
        .tint = Core::Tint::orange,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 7,
        .make = [this, &context]() -> QWidget* {
            Core::CoreServices& core = context.core;
            return new PresentationSettingsSection(
                m_defaults,
                {
                    .readLibrary = [&runner = core.shortcutRunner()] { return runner.names(); },
                    .saveShortcut = [&defaults = m_defaults, &contributions = context.contributions,
                                     &registry = core.shortcutRegistry()](const std::optional<Core::GlobalShortcut>& shortcut) {
                        Shell::ShortcutSetting(defaults, contributions, registry, PresentationSettings::shortcutKey,
                                               PresentationSettings::shortcutOwner)
                            .set(shortcut);
                    },
                    .recorder = m_recorders->maker(),
                });
        },
        .synonyms = {QStringLiteral("presentation"), QStringLiteral("presentation mode"), QStringLiteral("screen sharing"),
                     QStringLiteral("sharing my screen"), QStringLiteral("focus"), QStringLiteral("do not disturb"),
                     QStringLiteral("desktop icons"), QStringLiteral("shortcut")},
        .labels = {QStringLiteral("Start or stop presenting"), QStringLiteral("Hide desktop icons"),
                   QStringLiteral("Keep the screen on"), QStringLiteral("Pause clipboard history"),
                   QStringLiteral("Presentation mode"), QStringLiteral("Script to run on starting"),
                   QStringLiteral("Script to run on ending")},
    });
}

void PresentationFeature::registerShortcut(Core::ShortcutRegistry& registry)
{
    if (m_shortcutID)
        registry.unregister(*m_shortcutID);
    m_shortcutID.reset();
    const std::optional<Core::GlobalShortcut> shortcut = PresentationSettings(m_defaults).shortcut();
    if (!shortcut)
        return;
    m_shortcutID = registry.registerShortcut(*shortcut, PresentationSettings::shortcutOwner,
                                             [&mode = *m_mode] { mode.toggle(); });
    if (!m_shortcutID)
        Base::Log::shortcut().error("{} is unavailable; presentation mode has no shortcut",
                                    Base::pub(shortcut->displayString()));
}

} // namespace Features::Presentation
