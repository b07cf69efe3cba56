#include "FuzzTarget.h"

#include "Features/Palette/Sources/SafariBookmarks.h"

// Safari's "Bookmarks.plist", XML or binary, written by another program.
TESSARY_FUZZ_TARGET(SafariBookmarks)
{
    const auto parsed = Features::Palette::SafariBookmarks::parse(fuzzBytes(data, size));
    if (parsed) {
        for (const auto& bookmark : *parsed) {
            if (bookmark.browser != Core::BookmarkBrowser::safari)
                __builtin_trap();
        }
    }
    return 0;
}
