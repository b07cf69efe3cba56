#pragma once

#include "Features/Palette/Rows/Web/BookmarkRows.h"
#include "Features/Palette/Sources/Bookmark.h"
#include "Shell/Palette/PaletteSource.h"

#include <QSet>

#include <functional>
#include <optional>

namespace Core {
class Defaults;
}

namespace Features::Palette {

// The bookmark rows of an opening, added when the bookmark index answers:
// the browsers not switched off in the settings are read again (unchanged
// files come from the index's cache), and the rows of an unchanged list are
// the ones made before. An answer that comes after the palette opened again
// still updates the kept rows; the palette drops it for the newer opening.
class BookmarkPaletteSource : public Shell::PaletteSource {
public:
    using Completion = std::function<void(const QList<Bookmark>&)>;
    // Reads the browsers and calls back on the GUI thread, unless a newer
    // refresh overtook it.
    using Refresh = std::function<void(const QSet<Core::BookmarkBrowser>& browsers, Completion completion)>;

    BookmarkPaletteSource(Refresh refresh, const Core::Defaults& defaults, BookmarkRows::EntryOf entryOf,
                          BookmarkRows::Effects effects);

    void lateRows(const Shell::PaletteOpening& opening, Deliver deliver) override;

    // The rows made from the last list the index answered with.
    const Rows& keptRows() const { return m_rows; }

private:
    const Rows& rowsFor(const QList<Bookmark>& bookmarks);

    Refresh m_refresh;
    const Core::Defaults& m_defaults;
    BookmarkRows::EntryOf m_entryOf;
    BookmarkRows::Effects m_effects;
    std::optional<QList<Bookmark>> m_bookmarks;
    Rows m_rows;
};

} // namespace Features::Palette
