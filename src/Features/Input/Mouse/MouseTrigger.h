#pragma once

#include <QString>

#include <array>
#include <optional>

namespace Features::Input {

// What a mouse-button shortcut is bound to: the middle button, the two side
// buttons, or a sideways step of the wheel. Stored by name.
enum class MouseTrigger { middle, button4, button5, wheelLeft, wheelRight };

namespace MouseTriggers {

const std::array<MouseTrigger, 5>& all();
QString name(MouseTrigger trigger);
// The trigger as a Linux desktop names it, by X11's button numbers: the
// middle button is 2, 4 and 5 are the wheel, 8 and 9 the side buttons
// the desktops call Back and Forward.
QString title(MouseTrigger trigger);
std::optional<MouseTrigger> fromName(const QString& name);
// The trigger of an other-button press, none for buttons without one.
std::optional<MouseTrigger> ofButton(int64_t button);

} // namespace MouseTriggers

} // namespace Features::Input
