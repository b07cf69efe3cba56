#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Palette/Sources/BookmarkReader.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <functional>

namespace Features::Palette {

// The one reader behind the palette's bookmark rows and the bookmark
// settings: reads the browsers asked for on the queue "com.tessary.bookmarks",
// reads a browser again only when its files' times changed, and publishes one
// read outcome per browser of the latest refresh. Only reads other programs'
// files. GUI thread, except the reads.
class BookmarkIndex : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QList<Bookmark>&)>;

    BookmarkIndex(QString home, QString temporaryParent, BookmarkReader::Clock clock = BookmarkReader::steadyClock(),
                  QObject* parent = nullptr);
    ~BookmarkIndex() override;


    // Returns at once. Later, unless another refresh was asked for meanwhile,
    // updates the cache and `outcomes` and calls `completion` once with the
    // bookmarks of `browsers`, browser by browser in their fixed order. The
    // completion of an overtaken request is never called.
    void refresh(const QSet<Core::BookmarkBrowser>& browsers, Completion completion);

    // Exactly the browsers of the latest completed refresh.
    const QMap<Core::BookmarkBrowser, BookmarkReadOutcome>& outcomes() const { return m_outcomes; }
    // The latest read of every browser ever read.
    const QMap<Core::BookmarkBrowser, BrowserBookmarks>& cache() const { return m_cache; }
    int generation() const { return int(m_work.generation()); }
    const QString& home() const { return m_home; }

signals:
    void outcomesChanged();

private:
    using Reads = QMap<Core::BookmarkBrowser, BrowserBookmarks>;
    struct Pass {
        Reads reads;
        // False when every browser came from the cache or is still without bookmarks.
        bool readAnything = false;
    };
    static Pass readChanged(const QSet<Core::BookmarkBrowser>& browsers, const Reads& cached, const QString& home,
                            const QString& temporaryParent, const BookmarkReader::Clock& clock);
    void finish(const Pass& pass, const Completion& completion);
    // The flat list of the cached reads of `browsers`, built again only when
    // the cache or the browsers changed: an unchanged refresh copies nothing.
    QList<Bookmark> listOf(const QList<Core::BookmarkBrowser>& browsers, bool cacheChanged);

    QString m_home;
    QString m_temporaryParent;
    BookmarkReader::Clock m_clock;
    QMap<Core::BookmarkBrowser, BookmarkReadOutcome> m_outcomes;
    Reads m_cache;
    QList<Bookmark> m_list;
    QList<Core::BookmarkBrowser> m_listBrowsers;
    bool m_hasList = false;
    // Last, so that a running read ends before what it refers to goes.
    Base::QueuedWork m_work{QStringLiteral("com.tessary.bookmarks")};
};

} // namespace Features::Palette
