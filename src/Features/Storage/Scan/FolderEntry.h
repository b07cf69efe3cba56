#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace Features::Storage {

// One entry of a folder as the storage scans see it, read without following
// a symbolic link. Dates are absent when the system gives none.
struct FolderEntry {
    QString name;
    bool isDirectory = false;
    bool isSymbolicLink = false;
    bool isRegularFile = false;
    std::optional<QDateTime> modifiedAt;
    std::optional<QDateTime> accessedAt;
    qint64 allocatedBytes = 0;
    qint64 logicalBytes = 0;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 links = 1; // hard links to it

    // The entries of the folder open at `folderDescriptor` (or at `path`), in
    // the order the file system lists them, without "." and "..". An entry
    // that vanishes or cannot be looked at meanwhile is left out and counted
    // in `skipped` when given. Hidden entries are included.
    static std::vector<FolderEntry> list(int folderDescriptor, int* skipped = nullptr);
    static std::vector<FolderEntry> list(const QString& path, int* skipped = nullptr);
    // A status time as a date; absent for the zero time.
    static std::optional<QDateTime> dateOf(qint64 seconds, qint64 nanoseconds);
    // The entry at `path` itself, or nothing.
    static std::optional<FolderEntry> at(const QString& path);
};

// The date the platform uses for "no date": the first day of the era.
QDateTime distantPast();

} // namespace Features::Storage
