#include "Features/Input/InputTexts.h"

namespace Features::Input {

QString InputTexts::needsDeviceAccess()
{
    return QStringLiteral("Needs access to the keyboard and mouse devices (run scripts/grant-input-access)");
}

QString InputTexts::noFingerCounts()
{
    return QStringLiteral("Touchpads stay with the desktop, so fingers on them cannot be counted.");
}

} // namespace Features::Input
