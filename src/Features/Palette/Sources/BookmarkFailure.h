#pragma once

#include "Features/Palette/Sources/Bookmark.h"

#include <QList>
#include <QString>

#include <variant>

namespace Features::Palette {

// Why one bookmark file gave nothing: the sentence, and the system's error
// number when the failure came from the system (0 for the readers' own).
struct BookmarkFailure {
    QString description;
    int systemError = 0;

    // The system refused access (EPERM or EACCES).
    bool isRefusal() const;
};

// What one bookmark file gave.
using BookmarkFileRead = std::variant<QList<Bookmark>, BookmarkFailure>;

} // namespace Features::Palette
