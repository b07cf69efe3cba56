#include "Features/NotchHub/NotchHubSettings.h"

namespace Features::NotchHub {

QList<Core::SettingDeclaration> NotchHubSettings::declarations()
{
    return {enabled.declaration(), hidesInFullScreen.declaration(), showsLevelHUD.declaration(), controls.declaration()};
}

} // namespace Features::NotchHub
