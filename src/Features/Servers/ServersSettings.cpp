#include "Features/Servers/ServersSettings.h"

namespace Features::Servers {

QList<Core::SettingDeclaration> ServersSettings::declarations()
{
    return {shareProvider.declaration(), shareLength.declaration(), terminalApp.declaration()};
}

} // namespace Features::Servers
