#include "FuzzTarget.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Scratchpad/ScratchNote.h"
#include "Features/Scratchpad/ScratchpadMarkdown.h"

// scratchpad.json as read back from disk: whatever decodes is titled,
// previewed and written again.
TESSARY_FUZZ_TARGET(ScratchpadFile)
{
    using namespace Features::Scratchpad;
    const auto notes = Core::JsonRecords::decodeList<ScratchNote>(fuzzBytes(data, size));
    if (!notes)
        return 0;
    for (const ScratchNote& note : *notes) {
        note.title();
        note.exportFileName();
        ScratchpadMarkdown::html(note.text);
    }
    Core::JsonRecords::encodeList(*notes);
    return 0;
}
