#include "Base/Files/StoreFile.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Files/RegularFile.h"
#include "Base/Log/Log.h"
#include "Base/SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace Base {

namespace {

bool renameKeepingAnyTarget(const QString& from, const QString& to)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       RENAME_NOREPLACE)
        == 0;
}

} // namespace

StoreFile::StoreFile(QString path, qsizetype largest, const Logger& log, const char* unreadable)
    : m_path(std::move(path))
    , m_largest(largest)
    , m_log(log)
    , m_unreadable(unreadable)
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
}

StoreFile::StoreFile(const StoreFile& other)
    : m_path(other.m_path)
    , m_largest(other.m_largest)
    , m_log(other.m_log)
    , m_unreadable(other.m_unreadable)
    , m_now(other.m_now)
    , m_writingRefused(other.m_writingRefused.load())
    , m_keptAside(other.m_keptAside)
    , m_swept(other.m_swept)
    , m_setAside(other.m_setAside)
{
}

std::optional<QByteArray> StoreFile::read()
{
    if (!m_swept) {
        // Each is a copy of what the store held, which the person may since
        // have cleared.
        AtomicFile::removeStaleTemporaries(m_path);
        m_swept = true;
    }
    // Only "no such file" means nothing is stored yet; any other failure (no
    // right to read, an input error, a folder or a FIFO in its place) leaves
    // a file that may hold the person's data.
    Result<std::optional<QByteArray>> bytes = RegularFile::read(m_path, m_largest);
    if (!bytes) {
        keepAside(bytes.error());
        return std::nullopt;
    }
    return std::move(bytes).value();
}

void StoreFile::keepAside(const QString& why)
{
    m_setAside = true;
    m_log.error(m_unreadable, pub(why));
    // Renames the path itself: a link goes aside, what it points at stays.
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
