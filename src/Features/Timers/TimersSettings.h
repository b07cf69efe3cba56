#pragma once

#include "Core/Settings/Rules.h"
#include "Features/Timers/FocusBreaks.h"

#include <QList>
#include <QString>

namespace Core {
class Defaults;
}

namespace Features::Timers {

// The focus timer's keys, declared once and read afresh at each use, so a
// session takes the lengths set when it starts.
class TimersSettings {
public:
    struct Declared {
        static inline const Core::Setting<int> focusWorkMinutes{QStringLiteral("timer.focusWorkMinutes"), 25, Core::Rules::clamped(5, 120)};
        static inline const Core::Setting<int> focusBreakMinutes{QStringLiteral("timer.focusBreakMinutes"), 5, Core::Rules::clamped(1, 60)};
        static inline const Core::Setting<int> focusLongBreakMinutes{QStringLiteral("timer.focusLongBreakMinutes"), 15, Core::Rules::clamped(5, 60)};
        // Below 1 is never; otherwise held within 2 .. 8.
        static const Core::Setting<int> focusLongBreakEvery;
        static inline const Core::Setting<QString> focusStartShortcutName{QStringLiteral("timer.focusStartShortcutName"), QString(), Core::Rules::text()};
        static inline const Core::Setting<QString> focusEndShortcutName{QStringLiteral("timer.focusEndShortcutName"), QString(), Core::Rules::text()};
    };

    explicit TimersSettings(Core::Defaults& defaults);

    static QList<Core::SettingDeclaration> declarations();

    int focusWorkMinutes() const;
    FocusBreaks focusBreaks() const;
    QString focusStartShortcutName() const;
    QString focusEndShortcutName() const;
    Core::Defaults& defaults() const { return m_defaults; }

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Timers
