#include "Features/Palette/Rows/Web/BookmarkPaletteSource.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"

namespace Features::Palette {

BookmarkPaletteSource::BookmarkPaletteSource(Refresh refresh, const Core::Defaults& defaults,
                                             BookmarkRows::EntryOf entryOf, BookmarkRows::Effects effects)
    : m_refresh(std::move(refresh))
    , m_defaults(defaults)
    , m_entryOf(std::move(entryOf))
    , m_effects(std::move(effects))
{
}

void BookmarkPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    QSet<Core::BookmarkBrowser> browsers;
    const QSet<Core::BookmarkBrowser> disabled = m_defaults.rules().read(PaletteSettings::disabledBookmarkBrowsers);
    for (const Core::BookmarkBrowser browser : Core::allCases<Core::BookmarkBrowser>()) {
        if (!disabled.contains(browser))
            browsers.insert(browser);
    }
    if (browsers.isEmpty() || !m_refresh)
        return;
    m_refresh(browsers, [this, deliver = std::move(deliver)](const QList<Bookmark>& bookmarks) {
        const Rows& rows = rowsFor(bookmarks);
        if (!rows.isEmpty())
            deliver(rows);
    });
}

const BookmarkPaletteSource::Rows& BookmarkPaletteSource::rowsFor(const QList<Bookmark>& bookmarks)
{
    if (m_bookmarks != bookmarks) {
        m_rows = BookmarkRows::rows(bookmarks, m_entryOf, m_effects);
        m_bookmarks = bookmarks;
    }
    return m_rows;
}

} // namespace Features::Palette
