#pragma once

#include "Features/Uninstaller/RemovedApp.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace Base {
class QueuedWork;
}

namespace Features::Uninstaller {

class AppRemovalTracker;

// Notices apps leaving by hand: the folders the tracker could list are
// watched through inotify, and `delay` after the last change the tracker
// looks again. Its listings and the identities of AppImages are read on a
// queue of its own, never on the GUI thread, so a look never waits for the
// owner's long work; reports come on the GUI thread.
class AppRemovalWatcher : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    AppRemovalWatcher(std::shared_ptr<AppRemovalTracker> tracker, std::chrono::milliseconds delay,
        Clock clock = &QDateTime::currentDateTime, QObject* parent = nullptr);
    ~AppRemovalWatcher() override;

    // Called once for each app reported.
    std::function<void(const RemovedApp&)> onRemoved;

    // Lists everything afresh on the queue, then watches; callable again.
    void start();
    void stop();
    bool isWatching() const { return m_watching; }
    // Known once `started` has come.
    bool canReadTrash() const { return m_canReadTrash; }
    // Looks that reported, or found nothing, since the start.
    int checks() const { return m_checks; }

signals:
    void started();

private:
    void scheduleCheck();
    void check();

    std::shared_ptr<AppRemovalTracker> m_tracker;
    Clock m_clock;
    QTimer m_debounce;
    std::unique_ptr<QFileSystemWatcher> m_folders;
    quint64 m_run = 0; // raised by every start and stop: older results are dropped
    bool m_watching = false;
    bool m_canReadTrash = false;
    int m_checks = 0;
    // Last, so that a running look ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_queue;
};

} // namespace Features::Uninstaller
