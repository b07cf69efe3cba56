#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace Features::PDF {

// The page copying of merge and split, with qpdf. Kept to C++17 and out of
// unity batches: qpdf's headers do not compile as C++20 under clang.
class QpdfDocuments {
public:
    enum class Problem { none, unreadable, locked, writeFailed };
    // Writes the document into the open file `descriptor` (not closed); false when that failed.
    using Write = std::function<bool(int descriptor)>;

    // Whether `path` opens without a password.
    static Problem check(const QString& path);
    // Every page of every path, in order, as one document handed to
    // `output`. Every source is read before anything is written; a problem
    // names the index of its source.
    static std::pair<Problem, int> merge(const QStringList& paths, const std::function<bool(const Write&)>& output);
    // Each page alone, handed to `page` with its index, once `opened` (told
    // when the source has been read) agreed; the first page that `page`
    // fails stops the split.
    static Problem split(const QString& path, const std::function<bool()>& opened,
                         const std::function<bool(int index, const Write&)>& page);
};

} // namespace Features::PDF
