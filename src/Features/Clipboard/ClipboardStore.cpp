#include "Features/Clipboard/ClipboardStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/Clipboard/ClipboardHistoryFile.h"

#include <QSemaphore>

namespace Features::Clipboard {

ClipboardStore::ClipboardStore(QString directory, ClipboardImageStore images)
    : m_file(directory + QStringLiteral("/clipboard-history.json"), largestFile, Base::Log::clipboard(),
             "History file unreadable: {}")
    , m_images(std::move(images))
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
    const std::optional<QByteArray> bytes = m_file.read();
    if (m_file.hasSetAside())
        suspendPruning();
    if (!bytes)
        return {};
    Base::Result<QList<ClipboardEntry>> decoded = ClipboardHistoryFile::decode(*bytes);
    if (decoded)
        return std::move(decoded).value();
    suspendPruning();
    m_file.keepAside(decoded.error());
    return {};
}

// The images a history set aside names must survive this run.
void ClipboardStore::suspendPruning()
{
    QMutexLocker locker(&m_mutex);
    m_pruningSuspended = true;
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
    {
        QMutexLocker locker(&m_mutex);
        beforeWrite = m_beforeWrite;
    }
    if (beforeWrite)
        beforeWrite(entries);
    if (m_file.isWritingRefused())
        return;
    const Base::Result<void> written = m_file.write(ClipboardHistoryFile::encode(entries));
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
    return m_file.isWritingRefused();
}

void ClipboardStore::setBeforeWrite(std::function<void(const QList<ClipboardEntry>&)> hook)
{
    QMutexLocker locker(&m_mutex);
    m_beforeWrite = std::move(hook);
}

} // namespace Features::Clipboard
