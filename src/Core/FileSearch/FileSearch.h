#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Platform {
class MetadataSearch;
}

namespace Core {

class GatheringClock;
class MetadataGathering;

// The palette's search of file names in the home folder: a short list of
// files whose names hold the term, most recently used first and names that
// start with the term ahead, in batches while the index answers and once
// more at the end or after 1.5 s. Application launchers, the home folder's
// Library, hidden items and build folders are left out. A new search always
// ends the one before.
class FileSearch {
public:
    using Completion = std::function<void(const QList<QUrl>& files)>;

    FileSearch(Platform::MetadataSearch& search, GatheringClock& clock, QString home);
    ~FileSearch();

    // Returns at once. `completion` runs on the GUI thread with each
    // non-empty partial list and once with the final list, possibly empty;
    // never after a newer search or `cancel()`.
    void search(const QString& term, int limit, Completion completion);
    void cancel();

    // Why the last search found nothing because the index could not be
    // searched; empty otherwise.
    QString problem() const;

    // Spaces and tabs trimmed at both ends; "*", "?", '"' and "\" removed.
    static QString sanitised(const QString& term);
    // False for the home folder's Library, any hidden component and the
    // build and dependency folders; `home` is the person's home folder.
    static bool isWorthShowing(const QString& path, const QString& home);
    static bool isWorthShowing(const QString& path);
    // Names starting with the term first, each group in its given order.
    static QList<QUrl> rank(const QList<QUrl>& files, const QString& term);
    static const QSet<QString>& excludedDirectories();

    static constexpr double batchInterval = 0.05;
    static constexpr double deadline = 1.5;

private:
    void deliver(const QString& term, int limit, const Completion& completion, bool final);

    QString m_home;
    std::unique_ptr<MetadataGathering> m_gathering;
};

} // namespace Core
