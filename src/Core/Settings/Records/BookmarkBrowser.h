#pragma once

#include "Core/Settings/EnumNames.h"

#include <QString>

namespace Core {

// The browsers whose bookmarks the palette reads, in reading order; each is
// stored by its case name.
enum class BookmarkBrowser { chrome, brave, edge, arc, vivaldi, chromium, safari, firefox };

template <> struct EnumNames<BookmarkBrowser> {
    static constexpr std::array names{"chrome", "brave", "edge", "arc", "vivaldi", "chromium", "safari", "firefox"};
};

// The browser's display name.
QString titleOf(BookmarkBrowser browser);

} // namespace Core
