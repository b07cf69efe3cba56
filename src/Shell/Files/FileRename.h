#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace Shell {

// Renames one file or folder in place, to a name the person typed. It never
// replaces an existing item: the move itself refuses to overwrite, so an item
// that appears between the check and the move is safe too. Blocking file
// work: call it off the GUI thread.
class FileRename {
public:
    enum class Problem { empty, unchanged, invalid, taken };
    // The item's new path, or why it was not renamed.
    using Outcome = std::variant<QString, Problem>;

    // True unless the item is a folder; also true when it cannot be looked at.
    static bool keepsExtension(const QString& path);
    // The name part of a file name: without its last extension when the item
    // keeps its extension, else the whole name.
    static QString namePart(const QString& fileName, bool keepsExtension);
    // The name the item would get; empty when the typed text is not a usable
    // name (checked by `perform`).
    static QString finalName(const QString& currentName, const QString& typed, bool keepsExtension);

    static Outcome perform(const QString& path, const QString& typed, bool keepsExtension);
    // Moves `from` to `to` without ever replacing what is there: 0, or the
    // errno (EEXIST when `to` is taken).
    static int moveWithoutReplacing(const QByteArray& from, const QByteArray& to);
    // What every renaming place says of a problem; none for `unchanged`.
    static std::optional<QString> sentence(Problem problem);
};

} // namespace Shell
