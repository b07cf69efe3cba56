#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Shell {
class TemporaryRecord;
}

namespace Features::FileOperations {

class FileSystem;

// Moving, copying and zipping files for the palette's file verbs, under
// Base::FreeName's numbered names. Blocking: callers run it on a
// worker. A name is never replaced: moves use RENAME_NOREPLACE, new files
// O_EXCL, and a name taken between the look and the write tries the next
// number.
class FileOperations {
public:
    struct Refusal {
        QString name;   // the item's file name
        QString reason; // one of the sentences below, or the system's
        bool operator==(const Refusal&) const = default;
    };
    struct Transfer {
        QStringList done; // where each item arrived, in input order
        QList<Refusal> refused;
        int skipped = 0; // sockets, devices and pipes inside copied folders
    };
    struct Compressed {
        QString archive;
        int skipped = 0; // sockets, devices and pipes left out
    };

    static const QString insideItself;
    static const QString alreadyThere;
    static const QString noFreeName;
    static const QString nothingToCompress;

    explicit FileOperations(FileSystem& fileSystem);

    // False for a folder, so "My.Project" becomes "My.Project 2"; true for
    // anything else, also when it cannot be read.
    bool keepsExtension(const QString& path) const;
    // Why the item cannot go into the folder, compared on resolved paths.
    std::optional<QString> problem(bool moving, const QString& item, const QString& folder) const;

    Transfer transfer(const QStringList& items, const QString& folder, bool moving);
    // One item as "<name>.zip" beside it, several as "Archive.zip" beside the
    // first with their entries under "Archive/"; numbered when taken. The
    // hidden archive's folder is in `record` while it lives. Once `stopped`
    // says so, the archive stops within a read and its hidden file goes.
    Base::Result<Compressed> compress(const QStringList& items, const std::function<bool()>& stopped = {},
                                      Shell::TemporaryRecord* record = nullptr);
    // Whether a file name is that of a hidden archive being written.
    static bool isTemporaryName(const QString& fileName);

private:
    Base::Result<Compressed> compressInto(const QString& folder, const QStringList& items, const std::function<bool()>& stopped);
    struct Placed {
        int error = 0;
        QString path;
    };
    Placed placeItem(const QString& item, const QString& folder, bool moving, int& skipped);
    int moveAcross(const QString& item, const QString& target, int& skipped);
    // A copy of the tree; a failed copy removes what it made.
    int copyTree(const QString& from, const QString& to, int& skipped);
    int copyInside(const QString& from, const QString& to, int& skipped);
    int fillFolder(const QString& from, const QString& to, int& skipped);

    FileSystem& m_fileSystem;
};

} // namespace Features::FileOperations
