#pragma once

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

private:
    int m_descriptor = -1;
};

} // namespace Base
