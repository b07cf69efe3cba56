#include "Features/Palette/Sources/BookmarkIndex.h"

#include "Base/Log/Log.h"
#include "Features/Palette/Sources/FirefoxBookmarks.h"

#include <QDir>

namespace Features::Palette {

using Core::BookmarkBrowser;

BookmarkIndex::BookmarkIndex(QString home, QString temporaryParent, BookmarkReader::Clock clock, QObject* parent)
    : QObject(parent)
    , m_home(std::move(home))
    , m_temporaryParent(std::move(temporaryParent))
    , m_clock(std::move(clock))
{
    // Before any read: a copy left by a crash holds the browsing history.
    m_work.run([temporaryParent = m_temporaryParent] { FirefoxBookmarks::removeStaleCopies(temporaryParent); });
}

BookmarkIndex::~BookmarkIndex() = default;

void BookmarkIndex::refresh(const QSet<BookmarkBrowser>& browsers, Completion completion)
{
    m_work.runLatest(
        [browsers, cached = m_cache, home = m_home, temporaryParent = m_temporaryParent, clock = m_clock] {
            return readChanged(browsers, cached, home, temporaryParent, clock);
        },
        [this, completion = std::move(completion)](const Pass& pass) { finish(pass, completion); });
}

BookmarkIndex::Pass BookmarkIndex::readChanged(const QSet<BookmarkBrowser>& browsers, const Reads& cached,
                                                const QString& home, const QString& temporaryParent,
                                                const BookmarkReader::Clock& clock)
{
    Pass pass;
    Reads& reads = pass.reads;
    for (const BookmarkBrowser browser : Core::allCases<BookmarkBrowser>()) {
        if (!browsers.contains(browser))
            continue;
        const QMap<QString, qint64> stamps = BookmarkReader::stamps(browser, home);
        const auto known = cached.constFind(browser);
        if (known != cached.cend() && !stamps.isEmpty() && known->stamps == stamps) {
            reads.insert(browser, *known);
            continue;
        }
        BrowserBookmarks read = BookmarkReader::read(browser, home, temporaryParent, clock);
        // A browser without files is read every time; while it stays empty the list stands.
        const bool stillEmpty = read.bookmarks.isEmpty() && (known == cached.cend() || known->bookmarks.isEmpty());
        if (read.outcome.kind == BookmarkReadOutcome::Kind::read)
            Base::Log::launcher().notice("Bookmarks from {}: {} in {} ms", Base::pub(Core::titleOf(browser)),
                                         Base::pub(read.outcome.count), Base::pub(read.outcome.milliseconds));
        reads.insert(browser, std::move(read));
        pass.readAnything = pass.readAnything || !stillEmpty;
    }
    return pass;
}

void BookmarkIndex::finish(const Pass& pass, const Completion& completion)
{
    QMap<BookmarkBrowser, BookmarkReadOutcome> outcomes;
    for (auto read = pass.reads.cbegin(); read != pass.reads.cend(); ++read) {
        m_cache.insert(read.key(), read.value());
        outcomes.insert(read.key(), read->outcome);
    }
    m_outcomes = outcomes;
    emit outcomesChanged();
    const QList<Bookmark> bookmarks = listOf(pass.reads.keys(), pass.readAnything);
    if (completion)
        completion(bookmarks);
}

QList<Bookmark> BookmarkIndex::listOf(const QList<BookmarkBrowser>& browsers, bool cacheChanged)
{
    if (m_hasList && !cacheChanged && browsers == m_listBrowsers)
        return m_list;
    m_list.clear();
    for (const BookmarkBrowser browser : browsers)
        m_list.append(m_cache.value(browser).bookmarks);
    m_listBrowsers = browsers;
    m_hasList = true;
    return m_list;
}

} // namespace Features::Palette
