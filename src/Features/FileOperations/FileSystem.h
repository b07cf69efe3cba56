#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::FileOperations {

// The calls file operations make on the disk, each giving the errno of a
// failure (0 for success). Every call acts on the path itself, never
// following a final symbolic link, and nothing here ever replaces an
// existing name. Tests fail single calls by overriding them.
class FileSystem {
public:
    enum class Kind { missing, file, directory, symbolicLink, other };

    virtual ~FileSystem() = default;

    virtual Kind kind(const QString& path) const;
    // The path with every symbolic link resolved; nothing when it cannot be.
    virtual std::optional<QString> resolved(const QString& path) const;
    // rename(2) that fails with EEXIST instead of replacing.
    virtual int renameNoReplace(const QString& from, const QString& to);
    // mkdir(2) with the mode.
    virtual int makeDirectory(const QString& path, unsigned mode);
    // A new file (O_EXCL, O_NOFOLLOW) with the bytes, mode and times of `from`.
    virtual int copyFile(const QString& from, const QString& to);
    virtual int makeSymbolicLink(const QString& target, const QString& path);
    virtual std::optional<QString> linkTarget(const QString& path) const;
    // Names in the folder, without "." and ".."; nothing when it cannot be read.
    virtual std::optional<QStringList> entries(const QString& folder) const;
    // The folder's mode and times set to those of `from` (after filling it).
    virtual int copyFolderAttributes(const QString& from, const QString& to);
    // The item and, for a folder, everything in it; links are removed, never followed.
    virtual int removeTree(const QString& path);
    // A new file open for writing (O_EXCL, O_NOFOLLOW); the caller closes `descriptor`.
    virtual int createFile(const QString& path, int& descriptor);
    // link(2): a second name for a file, failing with EEXIST when it is taken.
    virtual int link(const QString& from, const QString& to);
};

} // namespace Features::FileOperations
