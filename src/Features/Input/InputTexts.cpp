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

QString InputTexts::noFileManagerCutPaste()
{
    return QStringLiteral("File managers on Linux have their own cut and paste and share no selection.");
}

QString InputTexts::noWindowButtonFill()
{
    return QStringLiteral("Window buttons belong to the window manager, which handles their clicks itself.");
}

QString InputTexts::noFingerCounts()
{
    return QStringLiteral("Touchpads stay with the desktop, so fingers on them cannot be counted.");
}

} // namespace Features::Input
