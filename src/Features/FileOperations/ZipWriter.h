#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct archive;

namespace Features::FileOperations {

// A zip archive written entry by entry to an open file with libarchive
// (deflated, names in UTF-8). Symbolic links are stored as links. Any
// failure ends the archive: later calls do nothing and `error` says why.
class ZipWriter {
public:
    // Whether the archive is to stop where it is; asked between reads.
    using Stopped = std::function<bool()>;

    // The descriptor stays the caller's; nothing when libarchive is missing.
    // Once `stopped` says so the archive fails with `stoppedReason`.
    static std::unique_ptr<ZipWriter> open(int descriptor, Stopped stopped = {});
    static QString stoppedReason();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // `entry` is the name inside the archive; a folder's ends in "/".
    void addFolder(const QString& entry, const QString& path);
    void addFile(const QString& entry, const QString& path);
    void addLink(const QString& entry, const QString& path, const QString& target);
    // Writes the central directory; false when anything failed.
    bool finish();
    const std::optional<QString>& error() const { return m_error; }

private:
    ZipWriter(archive* writer, Stopped stopped);
    bool header(const QString& entry, const QString& path, const QString* linkTarget);
    void fail(const QString& sentence);

    archive* m_writer;
    Stopped m_stopped;
    std::optional<QString> m_error;
};

} // namespace Features::FileOperations
