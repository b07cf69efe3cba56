#include "Features/Sound/UI/SoundSettingsSections.h"

#include "Core/Settings/SettingsKeys.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Sound/SoundSettings.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QFormLayout>

#include <algorithm>
#include <cmath>

namespace Features::Sound {

UI::SettingsGroup* SoundSettingsSections::shortcuts(const UI::KeyedRecorder& recorder)
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Shortcuts"));
    if (recorder) {
        group->addRow(QStringLiteral("Next output device"),
                      recorder(group, Core::SettingsKeys::mixerOutputDeviceCycleShortcut,
                               QStringLiteral("outputDeviceCycleShortcut"), {}));
        group->addRow(QStringLiteral("Mute the microphone"),
                      recorder(group, SoundSettings::Declared::microphoneMuteShortcut,
                               QStringLiteral("microphoneMuteShortcut"), {}));
    }
    group->setFooter(QStringLiteral("Neither is set until you set it: one moves the sound to the next output, the "
                                    "other mutes the microphone in use."));
    return group;
}

UI::SettingsGroup* SoundSettingsSections::headphones(const Actions& actions)
{
    using Declared = SoundSettings::Declared;
    Core::SettingsRules& rules = actions.rules;
    auto* group = new UI::SettingsGroup(QStringLiteral("Headphones"));
    auto* guard = new QCheckBox(QStringLiteral("Turn the speakers down when headphones are unplugged"), group);
    guard->setChecked(rules.read(Declared::headphoneGuardEnabled));
    group->addWidget(guard);
    auto* down = new UI::SettingsSlider({0, 0.5, 0.05}, rules.read(Declared::headphoneGuardLevel),
                                        &SoundSettingsSections::level, group, 140, 48);
    down->setObjectName(QStringLiteral("downTo"));
    group->addRow(QStringLiteral("Down to"), down);
    const auto showLevel = [group, down](bool on) {
        group->form()->setRowVisible(down, on);
    };
    showLevel(guard->isChecked());
    QObject::connect(guard, &QCheckBox::toggled, group, [&rules, showLevel, apply = actions.applyHeadphoneGuard](bool on) {
        rules.write(Declared::headphoneGuardEnabled, on);
        showLevel(on);
        if (apply)
            apply();
    });
    // The guard reads the level when it acts.
    QObject::connect(down, &UI::SettingsSlider::valueChanged, group, [&rules](double level) {
        rules.write(Declared::headphoneGuardLevel, std::clamp(level, 0.0, 0.5));
    });
    group->setFooter(QStringLiteral("Only when headphones go, never when you pick the speakers yourself, and speakers "
                                    "already quieter stay as they are."));
    return group;
}

UI::SettingsGroup* SoundSettingsSections::mixer(const Actions& actions)
{
    Core::SettingsRules& rules = actions.rules;
    auto* group = new UI::SettingsGroup(QStringLiteral("Volume mixer"));
    auto* boost = new QCheckBox(QStringLiteral("Let app volumes go up to 150%"), group);
    boost->setChecked(rules.read(SoundSettings::Declared::allowsBoost));
    group->addWidget(boost);
    QObject::connect(boost, &QCheckBox::toggled, group, [&rules, cap = actions.capBoostedVolumes](bool on) {
        rules.write(SoundSettings::Declared::allowsBoost, on);
        if (!on && cap)
            cap();
    });
    group->setFooter(QStringLiteral("Boost for an app too quiet at full: loud sound distorts past 100%, and boosted "
                                    "headphones can be louder than is safe for hearing."));
    return group;
}

QString SoundSettingsSections::level(double volume)
{
    if (volume < 0.01)
        return QStringLiteral("Muted");
    return QStringLiteral("%1%").arg(std::llround(volume * 100));
}

QStringList SoundSettingsSections::shortcutsLabels()
{
    return {QStringLiteral("Shortcuts"), QStringLiteral("Next output device"), QStringLiteral("Mute the microphone")};
}

QStringList SoundSettingsSections::headphonesLabels()
{
    return {QStringLiteral("Headphones"), QStringLiteral("Turn the speakers down when headphones are unplugged"),
            QStringLiteral("Down to")};
}

QStringList SoundSettingsSections::mixerLabels()
{
    return {QStringLiteral("Volume mixer"), QStringLiteral("Let app volumes go up to 150%")};
}

} // namespace Features::Sound
