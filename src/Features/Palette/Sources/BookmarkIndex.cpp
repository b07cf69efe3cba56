#include "Features/Palette/Sources/BookmarkIndex.h"

#include "Base/Log/Log.h"

#include <QDir>
#include <QMetaObject>
#include <QPointer>

namespace Features::Palette {

using Core::BookmarkBrowser;

BookmarkIndex::BookmarkIndex(QString home, QString temporaryParent, BookmarkReader::Clock clock, QObject* parent)
    : QObject(parent)
    , m_home(std::move(home))
    , m_temporaryParent(std::move(temporaryParent))
    , m_clock(std::move(clock))
{
}

BookmarkIndex::~BookmarkIndex() = default;

BookmarkIndex& BookmarkIndex::shared()
{
    static BookmarkIndex* index = new BookmarkIndex(QDir::homePath(), BookmarkReader::privateTemporaryParent());
    return *index;
}

void BookmarkIndex::refresh(const QSet<BookmarkBrowser>& browsers, Completion completion)
{
    const int generation = ++m_generation;
    const Reads cached = m_cache;
    const QString home = m_home;
    const QString temporaryParent = m_temporaryParent;
    const BookmarkReader::Clock clock = m_clock;
    const QPointer<BookmarkIndex> self(this);
    m_queue.async([=, completion = std::move(completion)] {
        const Reads reads = readChanged(browsers, cached, home, temporaryParent, clock);
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, reads, completion] {
                if (self)
                    self->finish(generation, reads, completion);
            },
            Qt::QueuedConnection);
    });
}

BookmarkIndex::Reads BookmarkIndex::readChanged(const QSet<BookmarkBrowser>& browsers, const Reads& cached,
                                                const QString& home, const QString& temporaryParent,
                                                const BookmarkReader::Clock& clock)
{
    Reads reads;
    for (const BookmarkBrowser browser : Core::allCases<BookmarkBrowser>()) {
        if (!browsers.contains(browser))
            continue;
        const QMap<QString, qint64> stamps = BookmarkReader::stamps(browser, home);
        if (const auto known = cached.constFind(browser);
            known != cached.cend() && !stamps.isEmpty() && known->stamps == stamps) {
            reads.insert(browser, *known);
            continue;
        }
        BrowserBookmarks read = BookmarkReader::read(browser, home, temporaryParent, clock);
        if (read.outcome.kind == BookmarkReadOutcome::Kind::read)
            Base::Log::launcher().notice("Bookmarks from {}: {} in {} ms", Base::pub(Core::titleOf(browser)),
                                         Base::pub(read.outcome.count), Base::pub(read.outcome.milliseconds));
        reads.insert(browser, std::move(read));
    }
    return reads;
}

void BookmarkIndex::finish(int generation, const Reads& reads, const Completion& completion)
{
    if (generation != m_generation)
        return;
    QMap<BookmarkBrowser, BookmarkReadOutcome> outcomes;
    QList<Bookmark> bookmarks;
    for (auto read = reads.cbegin(); read != reads.cend(); ++read) {
        m_cache.insert(read.key(), read.value());
        outcomes.insert(read.key(), read->outcome);
        bookmarks.append(read->bookmarks);
    }
    m_outcomes = outcomes;
    emit outcomesChanged();
    if (completion)
        completion(bookmarks);
}

} // namespace Features::Palette
