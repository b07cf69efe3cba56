#include "FuzzTarget.h"

#include "Features/Environment/ShellPath.h"

#include <QString>

// The login shell's start-up files may print anything around the probe.
TESSARY_FUZZ_TARGET(ShellPath)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const auto path = Features::Environment::ShellPath::extract(text, Features::Environment::ShellPath::marker);
    if (path && (path->isEmpty() || path->contains(Features::Environment::ShellPath::marker)))
        __builtin_trap();
    return 0;
}
