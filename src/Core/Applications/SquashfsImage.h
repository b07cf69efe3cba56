#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Core {

// A read-only squashfs image (version 4; gzip, xz, zstd or lz4 blocks, or
// none): its top folder listed and small files read by path, in process.
// Every figure in the image is outside data: a table, block, size or name
// that lies outside the image or past a cap fails that read, never reads out
// of bounds. Not for several threads at once.
class SquashfsImage {
public:
    // Up to `length` bytes at `offset` from the image's first byte; fewer
    // where the underlying file ends.
    using ReadAt = std::function<QByteArray(quint64 offset, qsizetype length)>;

    enum class Kind { folder, file, link, other };
    struct Entry {
        QByteArray name;
        Kind kind = Kind::other;
        bool operator==(const Entry&) const = default;
    };

    // Nothing when the superblock is no squashfs 4 of a known compressor.
    static std::optional<SquashfsImage> open(ReadAt readAt);

    SquashfsImage(SquashfsImage&&) noexcept;
    SquashfsImage& operator=(SquashfsImage&&) noexcept;
    ~SquashfsImage();

    std::optional<QList<Entry>> topLevel();
    // The bytes of the regular file at `path` ("/"-separated from the top),
    // links followed only while they stay inside the image; nothing when it
    // is missing, no file, longer than `cap`, or unreadable.
    std::optional<QByteArray> read(QByteArrayView path, qsizetype cap);

    static constexpr int linkHops = 16;
    // Names walked in one path, links' targets included.
    static constexpr int pathSteps = 256;
    static constexpr qsizetype folderCap = 1024 * 1024;
    static constexpr qsizetype linkTargetCap = 4096;

private:
    struct State;
    explicit SquashfsImage(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

} // namespace Core
