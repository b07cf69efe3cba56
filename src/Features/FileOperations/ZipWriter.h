#pragma once

#include <QString>

#include <memory>
#include <optional>

struct archive;

namespace Features::FileOperations {

// A zip archive written entry by entry to an open file with libarchive
// (deflated, names in UTF-8). Symbolic links are stored as links. Any
// failure ends the archive: later calls do nothing and `error` says why.
class ZipWriter {
public:
    // The descriptor stays the caller's; nothing when libarchive is missing.
    static std::unique_ptr<ZipWriter> open(int descriptor);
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
    explicit ZipWriter(archive* writer);
    bool header(const QString& entry, const QString& path, const QString* linkTarget);
    void fail(const QString& sentence);

    archive* m_writer;
    std::optional<QString> m_error;
};

} // namespace Features::FileOperations
