#include "Features/Palette/Rows/Web/BookmarkRows.h"

#include "Features/Palette/Sources/Bookmark.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QHash>

namespace Features::Palette {

namespace {

QString addressText(const QUrl& url)
{
    return QString::fromUtf8(url.toEncoded());
}

std::function<void()> copying(const BookmarkRows::Effects& effects, const QString& text)
{
    return [copy = effects.copy, text] {
        if (copy)
            copy(text);
    };
}

QList<Shell::ActionAlternate> bookmarkVerbs(const Bookmark& bookmark, const std::optional<QString>& entry,
                                            const BookmarkRows::Effects& effects)
{
    QList<Shell::ActionAlternate> verbs;
    if (BookmarkRows::isWebAddress(bookmark.url)) {
        verbs.append({QStringLiteral("Open in ") + Core::titleOf(bookmark.browser), QStringLiteral("safari"),
                      [bookmark, entry, effects] { BookmarkRows::open(bookmark, entry, effects); }});
        verbs.append({QStringLiteral("Open in the Default Browser"), QStringLiteral("globe"),
                      [bookmark, effects] { BookmarkRows::open(bookmark, std::nullopt, effects); }});
    }
    verbs.append({QStringLiteral("Copy the Link"), QStringLiteral("link"), copying(effects, addressText(bookmark.url))});
    verbs.append({QStringLiteral("Copy as Markdown"), QStringLiteral("text.badge.plus"),
                  copying(effects, BookmarkRows::markdown(bookmark))});
    return verbs;
}

} // namespace

QList<Shell::Action> BookmarkRows::rows(const QList<Bookmark>& bookmarks, const EntryOf& entryOf, const Effects& effects)
{
    QHash<Core::BookmarkBrowser, std::optional<QString>> entries;
    QList<Shell::Action> rows;
    rows.reserve(bookmarks.size());
    for (const Bookmark& bookmark : bookmarks) {
        auto entry = entries.find(bookmark.browser);
        if (entry == entries.end())
            entry = entries.insert(bookmark.browser, entryOf ? entryOf(bookmark.browser) : std::nullopt);
        rows.append(row(bookmark, *entry, effects));
    }
    return rows;
}

Shell::Action BookmarkRows::row(const Bookmark& bookmark, const std::optional<QString>& entry, const Effects& effects)
{
    const QString host = hostText(bookmark.url);
    QString location = Core::titleOf(bookmark.browser);
    if (bookmark.folder)
        location += QStringLiteral(", ") + *bookmark.folder;
    const QString address = addressText(bookmark.url);
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("bookmark.") + Core::nameOf(bookmark.browser) + u'.'
            + address,
        .title = bookmark.title.isEmpty() ? host : bookmark.title,
        .symbol = QStringLiteral("bookmark"),
        .group = QStringLiteral("Bookmarks"),
        .run = [bookmark, entry, effects] { open(bookmark, entry, effects); },
        .subtitle = host + QStringLiteral("   ") + location,
        .iconPath = entry,
        .keywords = {host},
        .isSearchOnly = true,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::bookmark,
        .alternate = Shell::ActionAlternate{QStringLiteral("Copy the Link"), QStringLiteral("arrow.right.circle"),
                                            copying(effects, address)},
        .matchesScatteredLetters = false,
        .more = bookmarkVerbs(bookmark, entry, effects),
        .largeText = address,
    });
}

QString BookmarkRows::hostText(const QUrl& url)
{
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return addressText(url);
    return host.startsWith(QLatin1StringView("www.")) ? host.mid(4) : host;
}

QString BookmarkRows::markdown(const Bookmark& bookmark)
{
    const QString label = bookmark.title.isEmpty() ? hostText(bookmark.url) : bookmark.title;
    return u'[' + label + QStringLiteral("](") + addressText(bookmark.url) + u')';
}

bool BookmarkRows::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https");
}

void BookmarkRows::open(const Bookmark& bookmark, const std::optional<QString>& entry, const Effects& effects)
{
    if (isWebAddress(bookmark.url)) {
        if (entry && effects.openIn)
            effects.openIn(*entry, bookmark.url);
        else if (effects.openInDefaultBrowser)
            effects.openInDefaultBrowser(bookmark.url);
        return;
    }
    if (bookmark.url.isLocalFile()) {
        if (effects.reveal)
            effects.reveal(bookmark.url.toLocalFile());
        return;
    }
    copying(effects, addressText(bookmark.url))();
}

} // namespace Features::Palette
