#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Features::Storage {

// What a folder is, for the Space page's colours.
enum class FolderKind { cache, build, aiModels, other };

// One measured child of a folder.
struct FolderItem {
    QString path;
    bool isDirectory = false; // measured with everything beneath it
    qint64 allocatedBytes = 0;
    std::optional<qint64> logicalBytes;
    qint64 items = 1; // regular files beneath a folder; 1 for anything else
    std::optional<QDateTime> modifiedAt;
    FolderKind kind = FolderKind::other;
    // What of it an item listed before it in the same folder holds too (hard
    // links to one file): a total of the folder counts it once.
    qint64 sharedBytes = 0;
    qint64 sharedFiles = 0;

    bool operator==(const FolderItem&) const = default;

    static QString kindRawValue(FolderKind kind);
    static std::optional<FolderKind> kindFromRawValue(const QString& raw);
};

} // namespace Features::Storage
