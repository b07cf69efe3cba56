#pragma once

#include "Core/FileSearch/FoundFile.h"
#include "Core/FileSearch/FoundFileKind.h"
#include "Core/FileSearch/FoundFileSort.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Platform {
class MetadataSearch;
}

namespace Core {

class GatheringClock;
class MetadataGathering;

// The search behind the Find page: every file or folder the index knows
// whose name holds the typed text, in the home folder or on the whole
// computer, handed over in growing batches until the index is done or 8 s
// have passed; and the helpers the page shows them with. One per page.
class FileSearcher {
public:
    enum class Scope { home, thisMac };

    struct Result {
        QList<FoundFile> files; // every result so far, in the index's order
        double elapsed = 0;     // seconds since the search started
        bool isFinal = false;
        // Why the index could not be searched; empty when it could.
        QString problem;
    };

    using Completion = std::function<void(const Result& result)>;

    FileSearcher(Platform::MetadataSearch& search, GatheringClock& clock, QString home);
    ~FileSearcher();

    // Stops any running search and starts this one; `completion` runs on the
    // GUI thread once per batch and once more with `isFinal`.
    void search(const QString& text, Scope scope, bool includeHidden, Completion completion);
    // No further completion call comes for the running search.
    void cancel();

    static QList<FoundFile> filter(const QList<FoundFile>& files, FoundFileKind kind);
    static QList<FoundFile> sorted(QList<FoundFile> files, FoundFileSort order);
    // The first `limit` files of that order, without ordering the rest.
    static QList<FoundFile> firstSorted(const QList<FoundFile>& files, FoundFileSort order, qsizetype limit);
    // The folders holding the item, "~" for the home folder, shortened to
    // the first, "…" and the last two when there are five or more.
    static QStringList breadcrumb(const QUrl& file, const QString& home);
    static QString badge(const FoundFile& file);
    // 0 (the name is the term) to 4 (the name does not hold it).
    static int score(const QString& name, const QString& term);

    // Where the term first occurs in the name, case and accents ignored, as
    // the start and end (exclusive) of the name's own characters.
    static std::optional<std::pair<qsizetype, qsizetype>> firstMatch(const QString& name, const QString& term);

    static QString rawValue(Scope scope);
    static std::optional<Scope> scope(const QString& rawValue);

    static constexpr double batchInterval = 0.08;
    static constexpr double deadline = 8.0;

private:
    void deliver(const QString& term, bool includeHidden, const Completion& completion, bool final);

    QString m_home;
    std::unique_ptr<MetadataGathering> m_gathering;
    QList<FoundFile> m_converted;
    qsizetype m_convertedThrough = 0;
};

} // namespace Core
