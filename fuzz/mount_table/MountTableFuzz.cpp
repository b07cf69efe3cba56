#include "FuzzTarget.h"

#include "Platform/Storage/MountTable.h"

// /proc/self/mountinfo holds paths any user can mount with odd names.
TESSARY_FUZZ_TARGET(MountTable)
{
    const auto table = Platform::MountTable::parse(fuzzBytes(data, size));
    table.userVisibleMounts(QStringLiteral("ana"));
    table.mountHolding(QStringLiteral("/media/ana/x"));
    table.diskMounts(QStringLiteral("ana"));
    return 0;
}
