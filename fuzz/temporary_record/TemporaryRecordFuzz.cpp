#include "FuzzTarget.h"

#include "Shell/Files/TemporaryRecord.h"

// The record of temporaries: the application's own file, but anything may
// replace it. Whatever it holds, the sweep is given absolute folders only,
// never one that would be read against the working folder.
TESSARY_FUZZ_TARGET(TemporaryRecord)
{
    const std::optional<QStringList> folders = Shell::TemporaryRecord::foldersIn(fuzzBytes(data, size));
    for (const QString& folder : folders.value_or(QStringList())) {
        if (!folder.startsWith(u'/'))
            __builtin_trap();
    }
    return 0;
}
