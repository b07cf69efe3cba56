#pragma once

#include "Core/Settings/Rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace Core {
class Defaults;
}

namespace Features::KeepAwake {

// Keep-awake's keys over the one settings store, read afresh at every call.
class KeepAwakeSettings {
public:
    struct Declared {
        static inline const Core::Setting<bool> allowsDisplaySleep{QStringLiteral("keepAwake.allowsDisplaySleep"), false,
                                                                   Core::Rules::switchValue()};
        // Seconds; 0 or less keeps awake until switched off.
        static inline const Core::Setting<double> duration{QStringLiteral("keepAwake.duration"), 0,
                                                           Core::Rules::positiveWithin(60, 86400)};
        static inline const Core::Setting<bool> startsAtLaunch{QStringLiteral("keepAwake.startsAtLaunch"), false,
                                                               Core::Rules::switchValue()};
        // The status icon marked while keep-awake is on.
        static inline const Core::Setting<bool> showsInMenuBar{QStringLiteral("keepAwake.showsInMenuBar"), true,
                                                               Core::Rules::switchValue()};
    };
    static QList<Core::SettingDeclaration> declarations();

    explicit KeepAwakeSettings(Core::Defaults& defaults);

    bool allowsDisplaySleep() const;
    // The stored default length within a minute to a day; none for until
    // switched off.
    std::optional<double> defaultDuration() const;
    bool startsAtLaunch() const;

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::KeepAwake
