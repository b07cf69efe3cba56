#include "FuzzTarget.h"

#include "Features/Palette/Sources/ChromiumBookmarks.h"

// A Chromium-family browser's "Bookmarks" file, written by another program.
TESSARY_FUZZ_TARGET(ChromiumBookmarks)
{
    const auto parsed = Features::Palette::ChromiumBookmarks::parse(fuzzBytes(data, size), Core::BookmarkBrowser::chrome);
    if (parsed) {
        for (const auto& bookmark : *parsed) {
            // Every bookmark kept has an address of a scheme the rows may use.
            if (!Features::Palette::Bookmark::allowedAddress(bookmark.url.toString(QUrl::FullyEncoded)))
                __builtin_trap();
        }
    }
    return 0;
}
