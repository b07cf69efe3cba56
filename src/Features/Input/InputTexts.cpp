#include "Features/Input/InputTexts.h"

namespace Features::Input {

QString InputTexts::needsDeviceAccess()
{
    return QStringLiteral("Needs access to the keyboard and mouse devices (run tessary-grant-input-access)");
}

QString InputTexts::presetNote()
{
    return QStringLiteral("Keyboard cleaning needs access to the keyboard devices, and refuses to start without it: "
                          "run tessary-grant-input-access once to give it.");
}

QString InputTexts::noFingerCounts()
{
    return QStringLiteral("No touchpad here can tell a click by the fingers down.");
}

} // namespace Features::Input
