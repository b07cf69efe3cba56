#include "Features/ScreenText/ScreenTextSettings.h"

namespace Features::ScreenText {

QList<Core::SettingDeclaration> ScreenTextSettings::declarations()
{
    return {{areaShortcut}, {windowShortcut}, {screenShortcut}, {recordShortcut}, {scrollingShortcut}, {followUp}};
}

} // namespace Features::ScreenText
