#include "FuzzTarget.h"

#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardHistoryFile.h"

// The clipboard history file as read back from disk; whatever decodes is
// shown and written again.
TESSARY_FUZZ_TARGET(ClipboardHistory)
{
    const auto entries = Features::Clipboard::ClipboardHistoryFile::decode(fuzzBytes(data, size));
    if (entries) {
        for (const auto& entry : *entries) {
            entry.preview();
            entry.matches(QStringLiteral("a"));
        }
        Features::Clipboard::ClipboardHistoryFile::encode(*entries);
    }
    return 0;
}
