#include "FuzzTarget.h"

#include "Features/Environment/Toolchain.h"

#include <QString>

// A tool's version command prints whatever its makers chose.
TESSARY_FUZZ_TARGET(ToolVersion)
{
    const auto version = Features::Environment::Toolchain::parseVersion(QString::fromUtf8(fuzzBytes(data, size)));
    if (version && (!version->contains(u'.') || version->endsWith(u'.') || !version->front().isNumber()))
        __builtin_trap();
    return 0;
}
