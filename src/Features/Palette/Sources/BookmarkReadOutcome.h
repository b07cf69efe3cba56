#pragma once

#include <QString>

namespace Features::Palette {

// How reading one browser's bookmarks went.
struct BookmarkReadOutcome {
    enum class Kind {
        read,     // `count` bookmarks (maybe 0) in `milliseconds`
        notFound, // no bookmark file on this computer
        refused,  // the system would not let us read the browser's files
        failed,   // files exist, none gave a bookmark; `message` says why
    };

    Kind kind = Kind::notFound;
    qint64 count = 0;
    qint64 milliseconds = 0;
    QString message;

    static BookmarkReadOutcome read(qint64 count, qint64 milliseconds) { return {Kind::read, count, milliseconds, {}}; }
    static BookmarkReadOutcome notFound() { return {Kind::notFound, 0, 0, {}}; }
    static BookmarkReadOutcome refused() { return {Kind::refused, 0, 0, {}}; }
    static BookmarkReadOutcome failed(const QString& message) { return {Kind::failed, 0, 0, message}; }

    bool operator==(const BookmarkReadOutcome&) const = default;
};

} // namespace Features::Palette
