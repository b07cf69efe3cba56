#include "FuzzTarget.h"

#include "Features/Clipboard/LinkCleaner.h"

#include <cstdlib>

// Copied text, cleaned as the history does. A cleaned link is itself a link
// with nothing left to remove: a second pass that changes it again means the
// first one rebuilt the link wrongly.
TESSARY_FUZZ_TARGET(LinkCleaner)
{
    using Features::Clipboard::LinkCleaner;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    if (const auto cleaned = LinkCleaner::clean(text)) {
        if (cleaned->isEmpty() || *cleaned == text.trimmed() || LinkCleaner::clean(*cleaned))
            std::abort();
    }
    return 0;
}
