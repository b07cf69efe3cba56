#include "Features/Sound/SoundControls.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Sound/SoundSettings.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::Sound {

QList<Shell::Control> SoundControls::make(const Parts& parts, const Shell::PanelSectionAvailability& availability)
{
    using Switches = Shell::ControlSwitches;
    using Declared = SoundSettings::Declared;
    Core::SettingsRules& rules = parts.settings.defaults().rules();
    return {
        Switches::shortcut({QStringLiteral("sound.cycleOutput"), QStringLiteral("Cycle the output device"),
                            QStringLiteral("A shortcut moves this computer's sound to the next output, wrapping at "
                                           "the end."),
                            QStringLiteral("hifispeaker.2")},
                           {parts.settings.defaults(), parts.contributions, parts.registry,
                            Core::SettingsKeys::mixerOutputDeviceCycleShortcut,
                            QStringLiteral("outputDeviceCycleShortcut"), Shell::SettingsPane::sound}),
        Switches::settings({QStringLiteral("sound.headphoneGuard"),
                            QStringLiteral("Turn the speakers down when headphones go"),
                            QStringLiteral("When headphones are unplugged or disconnect, the speakers are lowered "
                                           "before anything plays out loud."),
                            QStringLiteral("headphones")},
                           {rules, Declared::headphoneGuardEnabled,
                            [apply = parts.applyHeadphoneGuard](bool) { apply(); }}),
        Switches::settings({QStringLiteral("sound.priority"), QStringLiteral("Switch to preferred devices"),
                            QStringLiteral("When a device higher in your list appears, sound moves to it. The order "
                                           "is set in Sound settings."),
                            QStringLiteral("list.number")},
                           {rules, Declared::priorityEnabled, [apply = parts.applyPriority](bool) { apply(); }}),
        Switches::settings({QStringLiteral("sound.boost"), QStringLiteral("Let app volumes go past 100%"),
                            QStringLiteral("Per-app sliders reach 150%. Loud audio through headphones can harm "
                                           "hearing."),
                            QStringLiteral("speaker.plus")},
                           {rules, Declared::allowsBoost,
                            [cap = parts.capBoostedVolumes](bool on) {
                                if (!on)
                                    cap();
                            },
                            Shell::ControlRequirement::section(availability, Core::PanelSection::volume)}),
    };
}

} // namespace Features::Sound
