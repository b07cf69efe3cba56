#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Features::FileOperations {

// Puts something new into a folder under the first free numbered name,
// never over an existing one: names that exist are skipped, and `take`
// claims a name atomically (O_EXCL, RENAME_NOREPLACE, mkdir), answering 0
// when it did, EEXIST when the name was taken meanwhile (the next number is
// tried) and any other errno to give up.
class FreeName {
public:
    struct Outcome {
        std::optional<QString> path; // where it went
        int error = 0;               // the errno that stopped the search; 0 when every name was taken
    };

    static Outcome place(const QString& folder, const QString& name, bool keepsExtension,
                         const std::function<int(const QString& path)>& take);

    // Creates a file with O_EXCL and writes all of `bytes`; 0 or an errno.
    // A failed write removes the file it made.
    static int createWith(const QString& path, const QByteArray& bytes);
};

} // namespace Features::FileOperations
