#include "Features/Scratchpad/ScratchpadSettings.h"

namespace Features::Scratchpad {

QList<Core::SettingDeclaration> ScratchpadSettings::declarations()
{
    return {{shortcut}};
}

} // namespace Features::Scratchpad
