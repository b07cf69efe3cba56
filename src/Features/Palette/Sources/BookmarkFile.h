#pragma once

#include "Features/Palette/Sources/BookmarkFailure.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace Features::Palette {

// Another program's file, read with the system's own error on failure, so
// that a refusal can be told from other failures.
class BookmarkFile {
public:
    static std::variant<QByteArray, BookmarkFailure> load(const QString& path);
    // Copies `from` into `to`, which must not exist yet; neither is followed
    // through a symbolic link. The copy is owner-only.
    static std::optional<BookmarkFailure> copy(const QString& from, const QString& to);
};

} // namespace Features::Palette
