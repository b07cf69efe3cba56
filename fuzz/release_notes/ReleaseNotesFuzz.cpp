#include "FuzzTarget.h"

#include "Features/WhatsNew/ReleaseNotesFile.h"
#include "Features/WhatsNew/WhatsNewGate.h"

// The release notes are a file written by hand: any bytes either decode
// whole or are refused, and selecting from what decoded keeps to its bounds.
TESSARY_FUZZ_TARGET(ReleaseNotes)
{
    using namespace Features::WhatsNew;
    const Base::Result<ReleaseNotesFile> file = ReleaseNotesFile::decode(fuzzBytes(data, size));
    if (!file) {
        if (file.error().isEmpty())
            __builtin_trap();
        return 0;
    }
    for (const ReleaseNotes& release : file->releases) {
        const QList<ReleaseNotes> selected = WhatsNewGate::releases(*file, release.build, release.build - 1);
        for (const ReleaseNotes& chosen : selected) {
            if (chosen.build != release.build)
                __builtin_trap();
        }
        if (selected.isEmpty())
            __builtin_trap();
        WhatsNewGate::visible(release.entries, {QStringLiteral("system")}, {QStringLiteral("system")});
    }
    return 0;
}
