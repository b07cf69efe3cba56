#include "Features/Uninstaller/AppRemovalWatcher.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/Uninstaller/AppRemovalTracker.h"

#include <QFileSystemWatcher>
#include <QPointer>

namespace Features::Uninstaller {

AppRemovalWatcher::AppRemovalWatcher(std::shared_ptr<AppRemovalTracker> tracker, std::chrono::milliseconds delay, Clock clock,
    QObject* parent)
    : QObject(parent)
    , m_tracker(std::move(tracker))
    , m_clock(std::move(clock))
    , m_queue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.removalwatcher")))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(delay);
    connect(&m_debounce, &QTimer::timeout, this, &AppRemovalWatcher::check);
}

AppRemovalWatcher::~AppRemovalWatcher() = default;

void AppRemovalWatcher::start()
{
    stop();
    m_watching = true;
    const quint64 run = m_run;
    m_queue->run(
        [tracker = m_tracker] {
            tracker->start();
            return std::make_pair(tracker->canReadTrash(), tracker->trackedFolders());
        },
        [watcher = QPointer(this), run](std::pair<bool, QStringList> started) {
            if (!watcher || watcher->m_run != run)
                return;
            watcher->m_canReadTrash = started.first;
            watcher->m_folders = std::make_unique<QFileSystemWatcher>();
            // A folder inotify cannot watch is still compared when another one changes.
            watcher->m_folders->addPaths(started.second);
            connect(watcher->m_folders.get(), &QFileSystemWatcher::directoryChanged, watcher, &AppRemovalWatcher::scheduleCheck);
            emit watcher->started();
        });
}

void AppRemovalWatcher::stop()
{
    ++m_run;
    m_watching = false;
    m_debounce.stop();
    m_folders.reset();
}

void AppRemovalWatcher::scheduleCheck()
{
    if (m_watching)
        m_debounce.start();
}

void AppRemovalWatcher::check()
{
    const quint64 run = m_run;
    m_queue->run([tracker = m_tracker, now = m_clock()] { return tracker->check(now); },
        [watcher = QPointer(this), run](QList<RemovedApp> removed) {
            if (!watcher || watcher->m_run != run)
                return;
            ++watcher->m_checks;
            for (const RemovedApp& app : removed) {
                // A report may stop the watcher or let it go.
                if (!watcher || watcher->m_run != run)
                    return;
                if (watcher->onRemoved)
                    watcher->onRemoved(app);
            }
        });
}

} // namespace Features::Uninstaller
