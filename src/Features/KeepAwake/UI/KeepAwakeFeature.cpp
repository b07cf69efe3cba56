#include "Features/KeepAwake/UI/KeepAwakeFeature.h"

#include "Features/KeepAwake/KeepAwakeCommandSource.h"
#include "Features/KeepAwake/KeepAwakePaletteSource.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/KeepAwake/UI/KeepAwakeCard.h"
#include "Features/KeepAwake/UI/KeepAwakeSettingsPane.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/StatusMenu/StatusItemTitle.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/MainWindow/MainWindowController.h"
#include "Shell/Lifecycle/KeepAwakeAtLaunch.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"

namespace Features::KeepAwake {

KeepAwakeFeature::KeepAwakeFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_service(std::make_unique<KeepAwakeService>(platform.desktop().idleInhibitor(), defaults))
{
}

KeepAwakeFeature::~KeepAwakeFeature() = default;

void KeepAwakeFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    KeepAwakeService& service = *m_service;
    context.services.provide<Shell::KeepAwakeControl>(service);
    // Wherever it was asked for, a start that did not take is said on screen.
    QObject::connect(&service, &KeepAwakeService::failed, &service, [&hud = context.hud](const QString& sentence) {
        hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    });
    // The Battery section ends with the card that keeps the computer awake.
    contributions.add(Shell::Contributions::SectionCard{
        Core::PanelSection::battery, [&service]() -> QWidget* { return new KeepAwakeCard(service); }});
    addAutomationSteps(contributions);
    m_paletteRows = std::make_unique<KeepAwakePaletteSource>(service);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::power, m_paletteRows.get()});
    m_commandRows = std::make_unique<KeepAwakeCommandSource>(service);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedSystemCommand, m_commandRows.get()});
    Core::SettingsRules& rules = context.defaults.rules();
    // The status icon is marked while keep-awake is on, unless the person
    // asked for no mark.
    contributions.add(Shell::Contributions::StatusItemReadouts{
        .attach = [&service, &rules](Shell::StatusItemTitle& title) {
            const auto mark = [&service, &rules, &title] {
                title.setShowsAwake(service.isActive() && rules.read(KeepAwakeSettings::Declared::showsInMenuBar));
            };
            QObject::connect(&service, &KeepAwakeService::changed, title.context(), mark);
            mark();
        },
    });
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::keepAwake,
        .rawValue = QStringLiteral("Keep Awake"),
        .symbol = QStringLiteral("cup.and.saucer.fill"),
        .tint = Core::Tint::brown,
        .group = Shell::SettingsPaneGroup::computer,
        .position = 6,
        .make = [&service, &rules, &window = context.mainWindow]() -> QWidget* {
            return new KeepAwakeSettingsPane(service, rules,
                                             [&window] { window.show(Shell::MainDestination::automation); });
        },
        .synonyms = {QStringLiteral("keep awake"), QStringLiteral("display sleep"), QStringLiteral("caffeinate"),
                     QStringLiteral("prevent sleep"), QStringLiteral("stay awake"), QStringLiteral("power"),
                     QStringLiteral("sleep")},
        .labels = KeepAwakeSettingsPane::labels(),
    });
    contributions.add(Shell::Contributions::Settings{QStringLiteral("keepAwake"), KeepAwakeSettings::declarations()});
    contributions.add(Shell::Contributions::Launch{
        Shell::LaunchStep::keepAwakeAtLaunch, [&service, &defaults = context.defaults] {
            const KeepAwakeSettings settings(defaults);
            const std::optional<Shell::KeepAwakeAtLaunch> request = Shell::KeepAwakeAtLaunch::request(
                settings.startsAtLaunch(), settings.defaultDuration().value_or(0));
            if (request)
                service.activate(request->seconds, false);
        }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopPresentationAndKeepAwake,
                                                     [&service] { service.deactivate(); }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::toggleKeepAwake, [&service](const QVariant&) { service.toggle(); },
        [&service](Shell::StatusMenuState& state) { state.keepAwakeActive = service.isActive(); }});
    // Among the system's behaviours, after the sensors.
    contributions.add(Shell::Contributions::Control{QStringLiteral("system"), 6, [&service] {
        Shell::Control control{
            .id = QStringLiteral("keepAwake"),
            .title = QStringLiteral("Keep awake"),
            .summary = QStringLiteral("Stops the computer sleeping on its own, for the length set in Keep Awake settings. "
                                      "Nothing in the desktop's Settings is changed."),
            .symbol = QStringLiteral("cup.and.saucer"),
        };
        control.isOn = [&service] { return service.isActive(); };
        control.setOn = [&service](bool on) {
            if (!on)
                service.deactivate();
            else if (!service.isActive())
                service.toggle();
        };
        return QList<Shell::Control>{control};
    }});
}

// A rule's keep-awake step runs for its length, the display as the settings
// say; allowing sleep ends any period, whoever started it. The step says the
// hold was asked; a refusal that comes later is said on the overlay.
void KeepAwakeFeature::addAutomationSteps(Shell::Contributions& contributions)
{
    KeepAwakeService& service = *m_service;
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::keepAwake, [&service](const Shell::AutomationStepInput& step) -> Base::Result<void> {
            service.activate(step.seconds ? std::optional<double>(double(*step.seconds)) : std::nullopt, false);
            if (!service.lastError().isEmpty())
                return Base::failure(service.lastError());
            return {};
        }});
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::allowSleep, [&service](const Shell::AutomationStepInput&) -> Base::Result<void> {
            service.deactivate();
            return {};
        }});
}

} // namespace Features::KeepAwake
