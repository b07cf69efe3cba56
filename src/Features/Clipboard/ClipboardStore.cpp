#include "Features/Clipboard/ClipboardStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Clipboard/ClipboardHistoryFile.h"

#include <QFile>
#include <QSemaphore>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Features::Clipboard {

namespace {

enum class HistoryRead { missing, failed, read };

// Only "no such file" is an absent history; any other failure is kept apart.
HistoryRead readHistoryBytes(const QString& path, QByteArray& bytes, QString& why)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return HistoryRead::missing;
        why = QString::fromLocal8Bit(std::strerror(errno));
        return HistoryRead::failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(descriptor);
            return HistoryRead::failed;
        }
        bytes.append(buffer, count);
    }
    ::close(descriptor);
    return HistoryRead::read;
}

// renameat2 with RENAME_NOREPLACE: a file already under the new name stays.
bool renameKeepingTarget(const QString& from, const QString& to)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       RENAME_NOREPLACE)
        == 0;
}

} // namespace

ClipboardStore::ClipboardStore(QString directory, ClipboardImageStore images)
    : m_filePath(directory + QStringLiteral("/clipboard-history.json"))
    , m_images(std::move(images))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.clipboard-store")))
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

std::unique_ptr<ClipboardStore> ClipboardStore::atDefaultLocation()
{
    return std::make_unique<ClipboardStore>(Base::ApplicationSupport::directory(),
                                            ClipboardImageStore::atDefaultLocation());
}

ClipboardStore::~ClipboardStore()
{
    // Stop the queue while everything its work touches still exists.
    m_queue.reset();
}

QList<ClipboardEntry> ClipboardStore::load()
{
    QByteArray bytes;
    QString why;
    switch (readHistoryBytes(m_filePath, bytes, why)) {
    case HistoryRead::missing:
        return {};
    case HistoryRead::failed:
        keepUnreadableFile(why);
        return {};
    case HistoryRead::read:
        break;
    }
    Base::Result<QList<ClipboardEntry>> decoded = ClipboardHistoryFile::decode(bytes);
    if (decoded)
        return std::move(decoded).value();
    keepUnreadableFile(decoded.error());
    return {};
}

void ClipboardStore::keepUnreadableFile(const QString& why)
{
    {
        QMutexLocker locker(&m_mutex);
        m_pruningSuspended = true;
    }
    Base::Log::clipboard().error("History file unreadable: {}", Base::pub(why));
    const QString aside = m_filePath + QStringLiteral(".corrupt-") + QString::number(m_now().toSecsSinceEpoch());
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target = attempt == 1 ? aside : aside + u'-' + QString::number(attempt);
        if (renameKeepingTarget(m_filePath, target))
            return;
        if (errno != EEXIST)
            break;
    }
    Base::Log::clipboard().error("The unreadable history file could not be moved aside ({}); nothing is saved this run",
                                 Base::pub(QString::fromLocal8Bit(std::strerror(errno))));
    QMutexLocker locker(&m_mutex);
    m_savingRefused = true;
}

void ClipboardStore::scheduleSave(QList<ClipboardEntry> entries)
{
    bool alreadyScheduled = false;
    {
        QMutexLocker locker(&m_mutex);
        m_pending = std::move(entries);
        alreadyScheduled = m_saveScheduled;
        m_saveScheduled = true;
    }
    if (!alreadyScheduled)
        m_queue->async([this] { drain(); });
}

void ClipboardStore::flush()
{
    QSemaphore done;
    m_queue->async([this, &done] {
        drain();
        done.release();
    });
    done.acquire();
}

void ClipboardStore::drain()
{
    QMutexLocker locker(&m_mutex);
    while (m_pending) {
        const QList<ClipboardEntry> entries = std::move(*m_pending);
        m_pending.reset();
        locker.unlock();
        write(entries);
        locker.relock();
    }
    m_saveScheduled = false;
}

void ClipboardStore::write(const QList<ClipboardEntry>& entries)
{
    std::function<void(const QList<ClipboardEntry>&)> beforeWrite;
    bool refused = false;
    {
        QMutexLocker locker(&m_mutex);
        beforeWrite = m_beforeWrite;
        refused = m_savingRefused;
    }
    if (beforeWrite)
        beforeWrite(entries);
    if (refused)
        return;
    const Base::Result<void> written = Base::AtomicFile::write(m_filePath, ClipboardHistoryFile::encode(entries),
                                                               Base::ApplicationSupport::ownerReadWrite);
    if (!written)
        Base::Log::clipboard().error("History write failed: {}", Base::pub(written.error()));
    if (!isPruningSuspended())
        m_images.pruneOrphans(entries, orphanGraceSeconds);
}

bool ClipboardStore::isPruningSuspended() const
{
    QMutexLocker locker(&m_mutex);
    return m_pruningSuspended;
}

bool ClipboardStore::isSavingRefused() const
{
    QMutexLocker locker(&m_mutex);
    return m_savingRefused;
}

void ClipboardStore::setBeforeWrite(std::function<void(const QList<ClipboardEntry>&)> hook)
{
    QMutexLocker locker(&m_mutex);
    m_beforeWrite = std::move(hook);
}

} // namespace Features::Clipboard
