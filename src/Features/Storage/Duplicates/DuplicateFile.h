#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Features::Storage {

// One copy in a group of identical files; identified by its path.
struct DuplicateFile {
    QString path;
    qint64 bytes = 0; // the file's length
    QDateTime modifiedAt;
    std::optional<qint64> privateBytes; // what it holds alone, when the file system tells
    int clones = 0; // further copies of the group that are clones of this one

    // What removing this copy gives back.
    qint64 freedBytes() const { return std::min(privateBytes.value_or(bytes), bytes); }

    bool operator==(const DuplicateFile&) const = default;
};

} // namespace Features::Storage
