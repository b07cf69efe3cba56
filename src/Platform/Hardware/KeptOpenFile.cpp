#include "Platform/Hardware/KeptOpenFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

constexpr qsizetype keptFileFirstBuffer = 4096;

// /proc and sysfs regenerate a file's text on a read from offset 0.
bool regeneratedOnRead(int descriptor)
{
    struct statfs fileSystem {};
    if (::fstatfs(descriptor, &fileSystem) != 0)
        return false;
    return fileSystem.f_type == PROC_SUPER_MAGIC || fileSystem.f_type == SYSFS_MAGIC;
}

} // namespace

KeptOpenFile::KeptOpenFile(const QString& path, qsizetype cap)
    : m_path(QFile::encodeName(path))
    , m_cap(std::max<qsizetype>(cap, 1))
{
}

std::optional<QByteArrayView> KeptOpenFile::read()
{
    if (m_file.isValid() && m_checksPath && !stillAtItsPath())
        close();
    if (!m_file.isValid() && !open())
        return std::nullopt;
    if (!readFromStart()) {
        // The file went away under the descriptor; what is at the path now is read once.
        close();
        if (!open() || !readFromStart()) {
            close();
            return std::nullopt;
        }
    }
    return QByteArrayView(m_buffer.constData(), m_filled);
}

std::optional<quint64> KeptOpenFile::readNumber()
{
    const std::optional<QByteArrayView> text = read();
    if (!text)
        return std::nullopt;
    const QByteArrayView digits = text->trimmed();
    if (digits.isEmpty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

bool KeptOpenFile::mayHaveChanged()
{
    if (!m_file.isValid() || m_checksPath)
        return true;
    pollfd watched{m_file.get(), POLLPRI, 0};
    if (::poll(&watched, 1, 0) < 0)
        return true;
    return (watched.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0;
}

void KeptOpenFile::close()
{
    m_file.reset();
    m_filled = 0;
}

bool KeptOpenFile::open()
{
    m_file.reset(::open(m_path.constData(), O_RDONLY | O_CLOEXEC));
    if (!m_file.isValid())
        return false;
    m_checksPath = !regeneratedOnRead(m_file.get());
    if (m_checksPath) {
        struct stat status {};
        if (::fstat(m_file.get(), &status) != 0) {
            close();
            return false;
        }
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
    return true;
}

bool KeptOpenFile::readFromStart()
{
    qsizetype filled = 0;
    for (;;) {
        if (filled == m_buffer.size()) {
            if (filled >= m_cap)
                break;
            m_buffer.resize(std::min(m_cap, std::max(keptFileFirstBuffer, filled * 2)));
        }
        // A short read is not the end: an iterated seq_file stops at each page.
        const ssize_t got = ::pread(m_file.get(), m_buffer.data() + filled, size_t(m_buffer.size() - filled), off_t(filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    m_filled = filled;
    return true;
}

bool KeptOpenFile::stillAtItsPath() const
{
    struct stat status {};
    return ::stat(m_path.constData(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode;
}

} // namespace Platform::Linux
