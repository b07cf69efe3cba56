#include "FuzzTarget.h"

#include "Platform/System/ShellPath.h"

#include <QString>

// The login shell's start-up files may print anything around the probe.
TESSARY_FUZZ_TARGET(ShellPath)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const auto path = Platform::ShellPath::extract(text, Platform::ShellPath::marker);
    if (path && (path->isEmpty() || path->contains(Platform::ShellPath::marker)))
        __builtin_trap();
    return 0;
}
