#include "Features/Displays/UI/DisplaysFeature.h"

#include "Features/Displays/BrightnessCommandSource.h"
#include "Base/Files/ApplicationSupport.h"
#include "Core/Services/CoreServices.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/Displays/SoftwareDimming.h"
#include "Features/Displays/DisplayPowerPaletteSource.h"
#include "Features/Displays/KeyboardLightPaletteSource.h"
#include "Features/Displays/UI/DisplayShortcuts.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Features/Displays/UI/DisplaysSettingsPane.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Shell/Settings/SettingsPane.h"
#include "Features/Displays/UI/DisplaysSection.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/ServiceDemand.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/ShortcutRecorders.h"
#include "Features/Displays/BrightnessStepRows.h"
#include "Shell/Palette/PaletteRowsSource.h"

#include <QDir>

namespace Features::Displays {

DisplaysFeature::DisplaysFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults)
    : m_settings(std::make_unique<DisplaysSettings>(defaults))
    , m_record(std::make_unique<Core::SystemStateRecord>(
          QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json"))))
    , m_dimming(std::make_unique<SoftwareDimming>(platform.displays().outputs(), *m_record))
    , m_brightness(std::make_unique<DisplayBrightnessService>(
          tick, platform.displays(), platform.desktop().sleepWatcher(), *m_settings, *m_dimming))
    , m_power(std::make_unique<DisplayPowerService>(platform.displays().outputs(), *m_record,
                                                    platform.desktop().sleepWatcher()))
    , m_keyboardLight(std::make_unique<KeyboardBacklightService>(platform.devices().keyboardBacklight()))
{
}

DisplaysFeature::~DisplaysFeature() = default;

void DisplaysFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    // A rule sets every display that has adjustable brightness.
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::brightness,
        [&service = *m_brightness](const Shell::AutomationStepInput& step) -> Base::Result<void> {
            // Listed afresh: the service keeps no list while nothing shows displays.
            service.refresh();
            const QList<Display> adjustable = service.adjustableDisplays();
            for (const Display& display : adjustable)
                service.setBrightness(step.percent / 100.0, display.id);
            if (adjustable.isEmpty())
                return Base::failure(QStringLiteral("No display here has adjustable brightness"));
            return {};
        }});
    m_commandRows = std::make_unique<BrightnessCommandSource>(*m_brightness);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedSystemCommand, m_commandRows.get()});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::displays,
        .rawValue = QStringLiteral("Displays"),
        .symbol = QStringLiteral("display"),
        .tint = Core::Tint::blue,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 5,
        .make = [this, &contributions, &registry = context.core.shortcutRegistry()]() -> QWidget* {
            Core::Defaults& defaults = m_settings->defaults();
            return new DisplaysSettingsPane(defaults.rules(),
                                            UI::keyedRecorder(m_recorders->maker(), defaults, contributions, registry));
        },
        .synonyms = {QStringLiteral("brightness"), QStringLiteral("monitor"), QStringLiteral("external display"),
                     QStringLiteral("display shortcut"), QStringLiteral("shortcut"), QStringLiteral("turn off display"),
                     QStringLiteral("brightness keys"), QStringLiteral("dim")},
        .labels = DisplaysSettingsPane::labels(),
    });
    DisplayBrightnessService& brightness = *m_brightness;
    DisplayPowerService& power = *m_power;
    SoftwareDimming& dimming = *m_dimming;
    m_shortcuts = std::make_unique<DisplayShortcuts>(context.core.shortcutRegistry(), *m_settings, brightness, power,
                                                     context.hud);
    DisplayShortcuts& shortcuts = *m_shortcuts;

    contributions.add(Shell::Contributions::Settings{QStringLiteral("displays"), DisplaysSettings::declarations()});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::displays,
        Shell::FeatureLauncher::Control{
            [&brightness] { return brightness.isRunning(); },
            [&brightness] {
                const double seconds =
                    Shell::ServiceDemand::startInterval(Shell::BackgroundService::displays).value_or(5.0);
                brightness.start(std::chrono::milliseconds(qint64(seconds * 1000)));
                brightness.reapplySoftwareDimming();
            },
            [&brightness] {
                brightness.restoreSoftwareDimming();
                brightness.stop();
            },
            {},
        },
    });
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerDisplayShortcuts,
                                                   [&shortcuts] { shortcuts.registerShortcuts(); }});
    for (const QString& owner : {DisplaysSettings::Declared::brightnessUpOwner,
                                 DisplaysSettings::Declared::brightnessDownOwner, DisplaysSettings::Declared::allOnOwner})
        contributions.add(
            Shell::Contributions::ShortcutOwner{owner, [&shortcuts] { shortcuts.registerShortcuts(); }});
    // Whether or not the service runs now: what a crashed run left dark or
    // dimmed is put back.
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::turnDisplaysBackOn, [&power, &dimming] {
                                                       power.recoverAfterLaunch();
                                                       dimming.restoreLeftOver();
                                                   }});
    contributions.add(
        Shell::Contributions::Teardown{Shell::TeardownStep::turnAllDisplaysOn, [&power] { power.turnAllOn(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::restoreDisplayDimming, [&brightness] {
                                                         brightness.restoreSoftwareDimming();
                                                         brightness.stop();
                                                     }});
    contributions.add(Shell::Contributions::DisplaySlider{
        [&brightness]() -> std::optional<Shell::AdjustableDisplay> {
            const std::optional<Display> display = DisplayLevels::adjustable(brightness.displays());
            if (!display)
                return std::nullopt;
            return Shell::AdjustableDisplay{display->id, *display->brightness};
        },
        [&brightness](quint32 display, double level) { brightness.setBrightness(level, display); },
        [&brightness] { brightness.refresh(); },
        [&brightness](QObject* context, std::function<void()> changed) {
            QObject::connect(&brightness, &DisplayBrightnessService::displaysChanged, context, std::move(changed));
        },
    });
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::displays,
        .title = QStringLiteral("Displays"),
        .symbol = QStringLiteral("display"),
        .summary = QStringLiteral("Brightness for the built-in panel and external monitors"),
        .keywords = {"brightness", "monitor", "screen"},
        .missingTile = QStringLiteral("0 displays"),
    };
    section.make = [&brightness, &power, &light = *m_keyboardLight]() -> QWidget* {
        return new DisplaysSection(brightness, power, light);
    };
    section.tile = [&brightness] {
        const qsizetype count = brightness.displays().size();
        return Shell::PanelTileState{count == 1 ? QStringLiteral("1 display") : QStringLiteral("%1 displays").arg(count),
                                     false, std::nullopt};
    };
    section.watchTile = [&brightness](QObject* context, std::function<void()> changed) {
        QObject::connect(&brightness, &DisplayBrightnessService::displaysChanged, context, std::move(changed));
    };
    contributions.add(section);
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::turnDisplaysOn, [&shortcuts](const QVariant&) { shortcuts.turnAllDisplaysOn(); },
        [&power](Shell::StatusMenuState& state) { state.someDisplaysOff = !power.off().isEmpty(); }});
    addPaletteRows(context);
}

void DisplaysFeature::addPaletteRows(UI::FeatureContext& context)
{
    DisplayShortcuts& shortcuts = *m_shortcuts;
    m_powerRows = std::make_unique<DisplayPowerPaletteSource>(
        *m_power, DisplayPowerRows::Runs{
                      .turnAllOn = [&shortcuts] { shortcuts.turnAllDisplaysOn(); },
                      .turnOff = [&power = *m_power, &hud = context.hud](const DisplayPowerService::Screen& screen) {
                          if (const Base::Result<void> off = power.turnOff(screen); !off)
                              hud.show(off.error(), QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
                      },
                  });
    m_lightRows = std::make_unique<KeyboardLightPaletteSource>(*m_keyboardLight);
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::displayPower, m_powerRows.get()});
    context.contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::keyboardLightAndSystemSounds, m_lightRows.get()});
    // Beside the hub's rows: one brightness step, as the shortcuts take.
    m_stepRows = std::make_unique<Shell::PaletteRowsSource>(
        [&shortcuts] { return BrightnessStepRows::rows([&shortcuts](bool up) { shortcuts.step(up); }); });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::hub, m_stepRows.get()});
}

} // namespace Features::Displays
