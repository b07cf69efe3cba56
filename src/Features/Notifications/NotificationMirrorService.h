#pragma once

#include "Features/Notifications/MirroredNotification.h"
#include "Features/Notifications/RecentNotifications.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace Base {
class QueuedWork;
}

namespace Platform {
class ApplicationCatalogue;
class FrontmostApplication;
class NotificationSource;
class RunningApplications;
}

namespace Features::Notifications {

class NotificationCenterWatcher;
struct AXNodeSnapshot;

// Keeps, in memory only, the desktop notifications shown since it started:
// the newest 50, without the same banner twice. Nothing of them is written
// anywhere, and stopping forgets them. GUI thread.
class NotificationMirrorService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Platform::NotificationSource& source;
        Platform::ApplicationCatalogue& catalogue;
        Platform::RunningApplications& running;
        Platform::FrontmostApplication& frontmost;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
        std::function<QUuid()> makeID = [] { return QUuid::createUuid(); };
    };

    explicit NotificationMirrorService(Dependencies dependencies, QObject* parent = nullptr);
    ~NotificationMirrorService() override;

    void start();
    void stop();
    // A batch from the watcher.
    void receive(const std::vector<AXNodeSnapshot>& windows, bool centerIsOpen);
    void clear();
    void remove(const MirroredNotification& entry);
    // Brings the app forward when one of that name runs, else starts the
    // installed one of that name; `done` then says whether either was asked.
    void activate(const MirroredNotification& entry, std::function<void(bool)> done = {});
    // Asks the bus again whether it lets the mirror watch. Running only.
    void checkAgain();

    const QList<MirroredNotification>& entries() const { return m_entries; }
    bool isRunning() const { return m_isRunning; }
    bool needsAccessibility() const { return m_needsAccessibility; }
    bool isPriming() const { return m_isPriming; }
    NotificationCenterWatcher& watcher() { return *m_watcher; }

signals:
    void entriesChanged();
    // isRunning or needsAccessibility changed.
    void stateChanged();

private:
    void attachFinished(bool attached);
    void publish();
    void setNeedsAccessibility(bool needs);

    Dependencies m_dependencies;
    QList<MirroredNotification> m_entries;
    RecentNotifications m_list;
    bool m_isRunning = false;
    bool m_needsAccessibility = false;
    bool m_isPriming = false;
    bool m_unparsedShapeLogged = false;
    std::unique_ptr<NotificationCenterWatcher> m_watcher;
    std::unique_ptr<Base::QueuedWork> m_lookUps;
};

} // namespace Features::Notifications
