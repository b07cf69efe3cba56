#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Base {

// Puts something new into a folder under the first free numbered name,
// never over an existing one: names that exist are skipped, and `take`
// claims a name atomically (O_EXCL, RENAME_NOREPLACE, mkdir), answering 0
// when it did, EEXIST when the name was taken meanwhile (the next number is
// tried) and any other errno to give up.
class FreeName {
public:
    static constexpr int attempts = 999;

    struct Outcome {
        std::optional<QString> path; // where it went
        int error = 0;               // the errno that stopped the search; 0 when every name was taken
    };

    static Outcome place(const QString& folder, const QString& name, bool keepsExtension,
                         const std::function<int(const QString& path)>& take);

    // Attempt 1 is the name; from 2 on, " n" before the extension when
    // `keepsExtension` and the name has both a base and an extension, else
    // after the whole name ("Report 3.pdf", "Archive.tar 2.gz", "README 2").
    // Inline: the PDF job program numbers its names with nothing else.
    static QString numberedName(const QString& name, int attempt, bool keepsExtension)
    {
        if (attempt <= 1)
            return name;
        const QString number = QString::number(attempt);
        const qsizetype dot = name.lastIndexOf(u'.');
        if (keepsExtension && dot > 0 && dot < name.size() - 1)
            return name.left(dot) + u' ' + number + name.mid(dot);
        return name + u' ' + number;
    }

    // Creates a file with O_EXCL and writes all of `bytes`; 0 or an errno.
    // A failed write removes the file it made.
    static int createWith(const QString& path, const QByteArray& bytes);
};

} // namespace Base
