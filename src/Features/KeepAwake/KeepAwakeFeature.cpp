#include "Features/KeepAwake/KeepAwakeFeature.h"

#include "Base/Text/PlatformWording.h"
#include "Features/KeepAwake/KeepAwakePaletteSource.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/FeatureContext.h"
#include "Shell/Lifecycle/KeepAwakeAtLaunch.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"

namespace Features::KeepAwake {

KeepAwakeFeature::KeepAwakeFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_service(std::make_unique<KeepAwakeService>(platform.desktop().idleInhibitor(), defaults))
{
}

KeepAwakeFeature::~KeepAwakeFeature() = default;

void KeepAwakeFeature::install(Shell::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    KeepAwakeService& service = *m_service;
    m_paletteRows = std::make_unique<KeepAwakePaletteSource>(service);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::power, m_paletteRows.get()});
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
            .summary = Base::PlatformWording::text(QStringLiteral(
                "Stops the Mac sleeping on its own, for the length set in Keep Awake settings. Nothing in System "
                "Settings is changed.")),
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

} // namespace Features::KeepAwake
