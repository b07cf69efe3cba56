#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace Base {

// Owns one POSIX file descriptor and closes it when dropped. A failed close
// is never retried: on Linux the descriptor is gone whatever close reports,
// and a second close could hit one another thread has just opened.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) noexcept
        : m_descriptor(descriptor)
    {
    }
    ~FileDescriptor();

    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or -1 when none is held.
    int get() const { return m_descriptor; }
    bool isValid() const { return m_descriptor >= 0; }

    // Hands the descriptor over without closing it; none is held after.
    int release();
    // Closes the one held, if any, and takes `descriptor` instead.
    void reset(int descriptor = -1);
    // Closes now; false when there was none or close reported an error
    // (where a write's failure may show only then).
    bool close();

    // Writes all the bytes, again where a signal cut a write short. False
    // with errno set when one failed or took nothing (then EIO).
    static bool writeAll(int descriptor, std::span<const char> bytes);
    // Reads until `buffer` is full or the file ends, again where a signal cut
    // a read short: the count read, or -1 with errno set. On a non-blocking
    // descriptor it stops where a read would wait, with what came before
    // (-1 with EAGAIN when nothing had).
    static std::ptrdiff_t readAll(int descriptor, std::span<char> buffer);
    // As readAll, from `offset` on, leaving the descriptor's position alone.
    static std::ptrdiff_t readAllAt(int descriptor, std::span<char> buffer, std::int64_t offset);
    // As readAll, through a read of one's own: `readSome(rest, done)` reads
    // into `rest`, `done` bytes in, and answers as read(2) does.
    using ReadSome = std::function<std::ptrdiff_t(std::span<char> rest, std::size_t done)>;
    static std::ptrdiff_t readAll(std::span<char> buffer, const ReadSome& readSome);

private:
    int m_descriptor = -1;
};

} // namespace Base
