#include "Features/Input/Mouse/MouseTrigger.h"

namespace Features::Input {

const std::array<MouseTrigger, 5>& MouseTriggers::all()
{
    static constexpr std::array<MouseTrigger, 5> triggers{MouseTrigger::middle, MouseTrigger::button4,
                                                          MouseTrigger::button5, MouseTrigger::wheelLeft,
                                                          MouseTrigger::wheelRight};
    return triggers;
}

QString MouseTriggers::name(MouseTrigger trigger)
{
    switch (trigger) {
    case MouseTrigger::middle: return QStringLiteral("middle");
    case MouseTrigger::button4: return QStringLiteral("button4");
    case MouseTrigger::button5: return QStringLiteral("button5");
    case MouseTrigger::wheelLeft: return QStringLiteral("wheelLeft");
    case MouseTrigger::wheelRight: return QStringLiteral("wheelRight");
    }
    return {};
}

QString MouseTriggers::title(MouseTrigger trigger)
{
    switch (trigger) {
    case MouseTrigger::middle: return QStringLiteral("Middle button (button 2)");
    case MouseTrigger::button4: return QStringLiteral("Back button (button 8)");
    case MouseTrigger::button5: return QStringLiteral("Forward button (button 9)");
    case MouseTrigger::wheelLeft: return QStringLiteral("Tilt the wheel left");
    case MouseTrigger::wheelRight: return QStringLiteral("Tilt the wheel right");
    }
    return {};
}

std::optional<MouseTrigger> MouseTriggers::fromName(const QString& name)
{
    for (MouseTrigger trigger : all())
        if (MouseTriggers::name(trigger) == name)
            return trigger;
    return std::nullopt;
}

std::optional<MouseTrigger> MouseTriggers::ofButton(int64_t button)
{
    switch (button) {
    case 2: return MouseTrigger::middle;
    case 3: return MouseTrigger::button4;
    case 4: return MouseTrigger::button5;
    default: return std::nullopt;
    }
}

} // namespace Features::Input
