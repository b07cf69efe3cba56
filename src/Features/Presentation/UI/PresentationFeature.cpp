#include "Features/Presentation/UI/PresentationFeature.h"

#include "Base/Log/Log.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Core/Services/CoreServices.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/Presentation/CoverWallpaper.h"
#include "Features/Presentation/PresentationMode.h"
#include "Features/Presentation/UI/DesktopCover.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

namespace Features::Presentation {

PresentationFeature::PresentationFeature(Platform::Backends& platform, Core::Defaults& defaults,
                                         KeepAwake::KeepAwakeService& keepAwake,
                                         Clipboard::ClipboardHistoryService& clipboard)
    : m_platform(platform), m_defaults(defaults), m_keepAwake(keepAwake), m_clipboard(clipboard),
      m_cover(std::make_unique<DesktopCover>())
{
}

PresentationFeature::~PresentationFeature() = default;

void PresentationFeature::install(UI::FeatureContext& context)
{
    Platform::DesktopSettings& desktopSettings = m_platform.desktop().settings();
    m_mode = std::make_unique<PresentationMode>(
        m_defaults,
        PresentationMode::Surroundings{
            .coverDesktop = [this, &desktopSettings] { m_cover->show(CoverWallpaper::current(desktopSettings)); },
            .uncoverDesktop = [this] { m_cover->hide(); },
            .isKeptAwake = [this] { return m_keepAwake.isActive(); },
            .keepAwake = [this] { m_keepAwake.activate(std::nullopt, true); },
            .stopKeepingAwake = [this] { m_keepAwake.deactivate(); },
            .isRecordingClipboard = [this] { return m_clipboard.isRunning() && !m_clipboard.isPaused(); },
            .pauseClipboard = [this](bool paused) { m_clipboard.setPaused(paused); },
            .runShortcut = [&runner = context.core.shortcutRunner()](const QString& name) { runner.run(name); },
            .showOverlay = [&hud = context.hud](const QString& text, const QString& symbol) {
                hud.show(text, symbol, UI::HUD::primaryTint());
            },
        });
    PresentationMode& mode = *m_mode;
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
            .symbol = QStringLiteral("rectangle.on.rectangle"),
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
