#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform::Linux {

// The desktop's file indexer (Tracker 3): words in files and tags. Every
// query is a fixed prepared statement; what the person typed only ever goes
// in as a bound value. Each call blocks and is made from a worker; queries
// run one at a time. Without a store folder it asks the session's indexer
// over D-Bus; with one it opens that private store (tests).
class TrackerIndex {
public:
    // Gives a file address ("file:///..."); false stops the query.
    using UrlRow = std::function<bool(const QString& url)>;
    using TagRow = std::function<bool(const QString& tag, qint64 count)>;

    explicit TrackerIndex(QString storeFolder = {});
    ~TrackerIndex();
    TrackerIndex(const TrackerIndex&) = delete;
    TrackerIndex& operator=(const TrackerIndex&) = delete;

    // Files under `scopeUrl` whose text has a word starting with each of
    // `words`.
    Base::Result<void> filesContaining(const QStringList& words, const QString& scopeUrl, const UrlRow& row);
    // Files under `scopeUrl` carrying a tag that starts with `prefix`,
    // ignoring case.
    Base::Result<void> filesTagged(const QString& prefix, const QString& scopeUrl, const UrlRow& row);
    // Every tag on items under `scopeUrl`, with how many carry it.
    Base::Result<void> tagsInUse(const QString& scopeUrl, const TagRow& row);

    // The prefix tokens a typed word stands for: its runs of letters and
    // digits, so that no index query syntax can come from it.
    static QStringList wordPrefixes(const QStringList& words);

    // Most prefixes one search asks for; the rest are not looked at.
    static constexpr int mostWords = 8;

private:
    struct Connection;
    using Bindings = QList<std::pair<QByteArray, QString>>;
    // Gives one result row as text, column by column; false stops.
    using Row = std::function<bool(const QStringList& columns)>;

    Base::Result<Connection*> connection();
    // Prepares `statement` once, binds the values by name and reads its rows.
    Base::Result<void> query(const QByteArray& statement, const Bindings& bindings, const Row& row);

    QString m_storeFolder;
    QMutex m_mutex;
    std::unique_ptr<Connection> m_connection;
};

} // namespace Platform::Linux
