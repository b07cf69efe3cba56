#pragma once

#include <QString>

#include <functional>

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class TouchpadClickMethod;
}

namespace Features::Input {

// The three-finger middle click as the touchpad driver's own finger
// counting, so no click has to pass through Tessary. What each place had is
// recorded in the system-state record before its first change, so that this
// run or the next puts it back; a place keeps its entry until it takes it
// back, so a touchpad away at the time is put back when it is here again.
class TouchpadMiddleClick {
public:
    static inline const QString area = QStringLiteral("touchpadClickMethod");
    using Say = std::function<void(const QString& sentence)>;

    TouchpadMiddleClick(Platform::TouchpadClickMethod& method, Core::SystemStateRecord& record);

    // Told when no touchpad took the change.
    void setSay(Say say) { m_say = std::move(say); }
    static QString refusedSentence();

    bool isAvailable() const;
    // How many places took the change.
    int apply();
    // Puts back every recorded place that is here and takes it.
    void restore();

private:
    Platform::TouchpadClickMethod& m_method;
    Core::SystemStateRecord& m_record;
    Say m_say;
};

} // namespace Features::Input
