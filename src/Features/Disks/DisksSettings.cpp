#include "Features/Disks/DisksSettings.h"

namespace Features::Disks {

QList<Core::SettingDeclaration> DisksSettings::declarations()
{
    return {pollInterval.declaration(), enabled.declaration()};
}

} // namespace Features::Disks
