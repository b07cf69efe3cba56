#pragma once

#include <QString>

class QJsonObject;

namespace Core {
class SettingsRules;
class SystemStateRecord;
} // namespace Core

namespace Platform {
class PointerAcceleration;
}

namespace Features::Input {

// Pointer acceleration switched off on every mouse. Each mouse's own value is
// recorded in the system-state record before its first change, so that this
// run or the next puts it back; a mouse keeps its entry until it takes it
// back, so one unplugged at the time is put back when it is here again.
class MouseAcceleration {
public:
    static inline const QString area = QStringLiteral("mouseLinearScaling");

    MouseAcceleration(Platform::PointerAcceleration& pointers, Core::SystemStateRecord& record,
                      Core::SettingsRules& rules);

    bool isAvailable() const;
    // How many mice took the change.
    int apply();
    // Puts back every recorded mouse that is here and takes it.
    void restore();

private:
    QJsonObject recorded();

    Platform::PointerAcceleration& m_pointers;
    Core::SystemStateRecord& m_record;
    Core::SettingsRules& m_rules;
};

} // namespace Features::Input
