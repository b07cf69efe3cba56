#pragma once

#include "Features/Notifications/AXNodeSnapshot.h"
#include "Features/Notifications/NotifyCallBanner.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class NotificationSource;
struct NotifyCall;
}

namespace Features::Notifications {

// Follows the desktop's notifications through a source that sees each Notify
// call once, and hands its owner batches of them as banner nodes: the first
// call starts a 0.15 s wait, every call until the batch is made joins it, and
// the batch is made off the GUI thread. A batch of more than 600 nodes is
// dropped whole, so a flood costs a bounded amount of work. GUI thread.
class NotificationCenterWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int scanDelayMilliseconds = 150;
    static constexpr int nodeBudget = 600;

    using OnSnapshot = std::function<void(const std::vector<AXNodeSnapshot>& windows, bool centerIsOpen)>;

    NotificationCenterWatcher(Platform::NotificationSource& source, NotifyCallBanner::EntryName entryName,
                              QObject* parent = nullptr);
    ~NotificationCenterWatcher() override;

    void start();
    // Drops the batch in the making; nothing of it is delivered.
    void stop();
    // Asks for one batch; ignored while one is pending.
    void scheduleScan();

    // Whether the source watches (its observer being present).
    bool isAttached() const;
    bool pendingScan() const { return m_pendingScan; }
    quint64 generation() const { return m_generation; }

    OnSnapshot onSnapshot;

    // The batch's one window, holding a banner node per call; nothing when
    // it passes the budget.
    static std::optional<std::vector<AXNodeSnapshot>> snapshot(const QList<Platform::NotifyCall>& calls,
                                                               const NotifyCallBanner::EntryName& entryName);

signals:
    // The source answered a start: whether it watches.
    void attachFinished(bool attached);

private:
    void received(const Platform::NotifyCall& call);
    void makeBatch();

    Platform::NotificationSource& m_source;
    NotifyCallBanner::EntryName m_entryName;
    bool m_started = false;
    bool m_pendingScan = false;
    quint64 m_generation = 0;
    QList<Platform::NotifyCall> m_calls;
    QTimer m_delay;
    // Last: stopped before what its work refers to.
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Notifications
