#pragma once

#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Rules.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Core {
class Defaults;
}

namespace Features::Sound {

// The sound features' keys over the one settings store, read afresh at every
// call.
class SoundSettings {
public:
    struct Declared {
        static inline const Core::Setting<bool> headphoneGuardEnabled{
            QStringLiteral("mixer.headphoneGuard.enabled"), false, Core::Rules::switchValue()};
        // The speakers' ceiling once headphones go, 0...0.5.
        static inline const Core::Setting<double> headphoneGuardLevel{QStringLiteral("mixer.headphoneGuard.level"), 0.2,
                                                                      Core::Rules::clampedReal(0.0, 0.5)};
        static inline const Core::Setting<bool> priorityEnabled{QStringLiteral("mixer.priority.enabled"), false,
                                                                Core::Rules::switchValue()};
        static const Core::Setting<QList<Core::AudioPriorityEntry>> priorityOutputs;
        static const Core::Setting<QList<Core::AudioPriorityEntry>> priorityInputs;
        static inline const Core::Setting<bool> allowsBoost{QStringLiteral("mixer.allowsBoost"), false,
                                                            Core::Rules::switchValue()};
        // Application id to the uid of the output it plays on.
        static const Core::Setting<QMap<QString, QString>> appOutputDevices;
        // Global shortcuts, read and written as every one is (Defaults::shortcut).
        static inline const QString microphoneMuteShortcut = QStringLiteral("mixer.microphoneMuteShortcut");
    };
    static QList<Core::SettingDeclaration> declarations();

    explicit SoundSettings(Core::Defaults& defaults);

    Core::Defaults& defaults() const { return m_defaults; }

    bool headphoneGuardEnabled() const;
    float headphoneGuardLevel() const;
    bool priorityEnabled() const;
    QList<Core::AudioPriorityEntry> priorityList(bool inputs) const;
    void setPriorityList(const QList<Core::AudioPriorityEntry>& list, bool inputs);
    bool allowsBoost() const;
    // MixerLevel::boostCeiling with boost allowed, else 1.
    float levelCeiling() const;
    QMap<QString, QString> appOutputDevices() const;
    void setAppOutputDevices(const QMap<QString, QString>& pins);

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Sound
