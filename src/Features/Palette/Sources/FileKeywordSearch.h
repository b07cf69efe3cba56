#pragma once

#include <QList>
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
}

namespace Features::Palette {

class FileKeyword;

// Runs a file keyword over the home folder's index: files most recently used
// first, or the tags in use with their counts. One query at a time; the last
// delivery comes when the index is done or after 2 s.
class FileKeywordSearch {
public:
    struct TagUse {
        QString name;
        qint64 count = 0; // items carrying it
        friend bool operator==(const TagUse&, const TagUse&) = default;
    };

    struct Result {
        enum class Kind { files, tags };
        Kind kind = Kind::files;
        QList<QUrl> files;
        QList<TagUse> tags;
        friend bool operator==(const Result&, const Result&) = default;
    };

    using Completion = std::function<void(const Result& result)>;

    FileKeywordSearch(Platform::MetadataSearch& search, Core::GatheringClock& clock, QString home);
    ~FileKeywordSearch();


    // Cancels any running query and starts this one. `completion` runs on the
    // GUI thread: with non-empty file lists as they come (never for `tags`),
    // then once with the final result.
    void search(const FileKeyword& keyword, Completion completion);
    void cancel();

    // Why the last search found nothing because the index could not be
    // searched; empty otherwise.
    QString problem() const;

    // Most used first, then by name as the file manager orders them; empty
    // names dropped.
    static QList<TagUse> sortedTagUses(QList<TagUse> uses);

    static constexpr double batchInterval = 0.05;
    static constexpr double deadline = 2.0;
    static constexpr int mostExamined = 3000;

private:
    void deliver(const FileKeyword& keyword, const Completion& completion, bool final);
    QList<QUrl> fileList(const FileKeyword& keyword) const;

    QString m_home;
    std::unique_ptr<Core::MetadataGathering> m_gathering;
};

} // namespace Features::Palette
