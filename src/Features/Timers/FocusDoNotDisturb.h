#pragma once

#include "Features/Timers/FocusTransition.h"

#include <QString>

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class DoNotDisturb;
}

namespace Features::Timers {

// The desktop's do-not-disturb switched on for each focus work stretch and
// put back after it. That it was off is recorded before the switch, so a
// run that ended without putting it back has the next launch do it; one
// that was on already is left alone. GUI thread.
class FocusDoNotDisturb {
public:
    static inline const QString area = QStringLiteral("focusDoNotDisturb");

    FocusDoNotDisturb(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record);

    void workChanged(FocusTransition transition);
    // Puts back what the record holds, then drops it.
    void restore();

private:
    Platform::DoNotDisturb& m_desktop;
    Core::SystemStateRecord& m_record;
};

} // namespace Features::Timers
