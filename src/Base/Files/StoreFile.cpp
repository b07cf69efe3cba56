#include "Base/Files/StoreFile.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/Log/Log.h"
#include "Base/SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Base {

namespace {

enum class StoreBytes { missing, failed, read };

// Only "no such file" means nothing is stored yet; any other failure (no
// right to read, an input error, a folder in its place) leaves a file that
// may hold the person's data.
StoreBytes readStoreBytes(const QString& path, QByteArray& bytes, QString& why)
{
    const FileDescriptor descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.isValid()) {
        if (errno == ENOENT)
            return StoreBytes::missing;
        why = systemErrorText(errno);
        return StoreBytes::failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), buffer, sizeof buffer);
        if (count == 0)
            return StoreBytes::read;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            why = systemErrorText(errno);
            return StoreBytes::failed;
        }
        bytes.append(buffer, count);
    }
}

bool renameKeepingAnyTarget(const QString& from, const QString& to)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       RENAME_NOREPLACE)
        == 0;
}

} // namespace

StoreFile::StoreFile(QString path, const Logger& log, const char* unreadable)
    : m_path(std::move(path))
    , m_log(log)
    , m_unreadable(unreadable)
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
}

std::optional<QByteArray> StoreFile::read()
{
    QByteArray bytes;
    QString why;
    switch (readStoreBytes(m_path, bytes, why)) {
    case StoreBytes::missing:
        return std::nullopt;
    case StoreBytes::failed:
        keepAside(why);
        return std::nullopt;
    case StoreBytes::read:
        break;
    }
    return bytes;
}

void StoreFile::keepAside(const QString& why)
{
    m_log.error(m_unreadable, pub(why));
    const QString aside = m_path + QStringLiteral(".corrupt-") + QString::number(m_now().toSecsSinceEpoch());
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target = attempt == 1 ? aside : aside + u'-' + QString::number(attempt);
        if (renameKeepingAnyTarget(m_path, target)) {
            m_keptAside = target;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    m_log.error("The unreadable file {} could not be moved aside ({}); nothing is saved this run",
                pub(QFileInfo(m_path).fileName()), pub(systemErrorText(errno)));
    m_writingRefused = true;
}

Result<void> StoreFile::write(const QByteArray& bytes)
{
    if (m_writingRefused)
        return {};
    return AtomicFile::write(m_path, bytes, 0600);
}

} // namespace Base
