#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/AppRemovalTracker.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Features::Uninstaller {

class AppRemovalWatcher;

// Turns apps thrown away by hand into an offer to clear what they left:
// when no other copy remains, their items (the app itself left out) are
// found and measured on "com.tessary.app.trashleftovers", and the newest
// removal alone is offered. Runs between `start` and `stop`. GUI thread.
class TrashLeftoverCoordinator : public QObject {
    Q_OBJECT
public:
    struct Offer {
        InstalledApp app;
        int count = 0;
        qint64 bytes = 0;
    };

    struct Dependencies {
        QString trashFiles; // the Trash's files folder
        QList<AppRemovalTracker::Folder> folders;
        AppRemovalTracker::Identify identify; // on the queue
        // Whether the app is still here: a shown entry or an AppImage of the
        // id outside the Trash. On the queue.
        std::function<bool(const QString& id)> hasOtherCopy;
        // The app's items, measured. On the queue.
        std::function<QList<AppLeftover>(const InstalledApp&)> scanAndMeasure;
        // Shows the offer; `review` selects the app without itself and opens the review.
        std::function<void(const Offer& offer, std::function<void()> review)> offer;
        std::function<void(const InstalledApp&)> review;
        std::chrono::milliseconds delay = std::chrono::seconds(1);
    };

    explicit TrashLeftoverCoordinator(Dependencies dependencies, QObject* parent = nullptr);
    ~TrashLeftoverCoordinator() override;

    void start();
    // Stops watching and drops an offer still being prepared.
    void stop();
    bool isRunning() const { return m_watcher != nullptr; }
    // Known once the watcher has started; else whether the Trash lists now.
    bool canReadTrash() const;
    quint64 generation() const { return m_generation; }
    AppRemovalWatcher* watcher() const { return m_watcher.get(); }

    // The app a removal stands for: its id, name and where it lies or lay.
    static InstalledApp appOf(const RemovedApp& removed);
    // The offer of what a removed app left, its own file left out; nothing
    // when nothing is left.
    static std::optional<Offer> offerOf(const InstalledApp& app, const QList<AppLeftover>& items);

private:
    void removed(const RemovedApp& removed);

    Dependencies m_dependencies;
    std::unique_ptr<AppRemovalWatcher> m_watcher;
    std::unique_ptr<Base::QueuedWork> m_queue;
    quint64 m_generation = 0;
};

} // namespace Features::Uninstaller
