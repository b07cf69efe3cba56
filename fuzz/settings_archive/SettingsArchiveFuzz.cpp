#include "FuzzTarget.h"

#include "Features/SettingsTransfer/SettingsArchive.h"

// A settings export is a file the person picks, from anywhere.
TESSARY_FUZZ_TARGET(SettingsArchive)
{
    using Features::SettingsTransfer::SettingsArchive;
    const auto contents = SettingsArchive::read(fuzzBytes(data, size));
    if (!contents)
        return 0;
    // What is accepted is of its key's kind and a list the stores may read.
    for (auto entry = contents->settings.cbegin(); entry != contents->settings.cend(); ++entry)
        if (!SettingsArchive::keepsKind(entry.key(), entry.value()))
            __builtin_trap();
    for (auto file = contents->files.cbegin(); file != contents->files.cend(); ++file)
        if (!SettingsArchive::allowedFiles().contains(file.key()))
            __builtin_trap();
    return 0;
}
