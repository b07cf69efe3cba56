#pragma once

#include "Platform/Search/MetadataItem.h"
#include "Platform/Search/MetadataQuery.h"
#include "Platform/Search/MetadataTagUse.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace Base {
class SerialQueue;
}

namespace Platform {
class MetadataSearch;
}

namespace Core {

class GatheringClock;

// One file-index query at a time for one searcher, the way every file search
// of the palette runs: the index is read on the searcher's own queue; its
// batches come back to the GUI thread, at most one delivery per batch
// interval; gathering ends with one final delivery when the index is done or
// the deadline passes, whichever is first. Each query has a generation, and
// nothing of a query that was replaced or cancelled is delivered.
class MetadataGathering {
public:
    struct Timing {
        double batchInterval = 0.05;
        double deadline = 1.5;
        // Keeps the results most recently used first, as the index gives
        // them; otherwise in the order they were found.
        bool mostRecentFirst = false;
    };
    // Called on the GUI thread; the results so far are readable meanwhile.
    using Delivery = std::function<void(bool final)>;

    MetadataGathering(Platform::MetadataSearch& search, GatheringClock& clock, const QString& queueLabel);
    ~MetadataGathering();
    MetadataGathering(const MetadataGathering&) = delete;
    MetadataGathering& operator=(const MetadataGathering&) = delete;

    // Cancels the running query, then starts this one.
    void start(const Platform::MetadataQuery& query, Timing timing, Delivery delivery);
    // Stops the running query; nothing more is delivered for it. Its results
    // stay readable.
    void cancel();

    bool isRunning() const { return m_running; }
    int generation() const { return m_generation; }
    const QList<Platform::MetadataItem>& items() const { return m_items; }
    const QList<Platform::MetadataTagUse>& tags() const { return m_tags; }
    // Why the index could not be searched; empty when it could.
    const QString& problem() const { return m_problem; }
    // Seconds since the query started.
    double elapsed() const;

private:
    void receiveItems(int generation, QList<Platform::MetadataItem> batch);
    void receiveTags(int generation, QList<Platform::MetadataTagUse> tags);
    void receiveEnd(int generation, const QString& problem);
    void deliverProgress();
    void deliverFinal();
    void stopTimers();
    void post(std::function<void()> work);

    Platform::MetadataSearch& m_search;
    GatheringClock& m_clock;
    Delivery m_delivery;
    Timing m_timing;
    int m_generation = 0;
    bool m_running = false;
    double m_startedAt = 0;
    double m_lastDelivery = 0;
    bool m_delivered = false;
    int m_deadlineTimer = 0;
    int m_batchTimer = 0;
    std::shared_ptr<std::atomic<bool>> m_stop;
    QList<Platform::MetadataItem> m_items;
    QList<Platform::MetadataTagUse> m_tags;
    QString m_problem;
    // Destroyed in reverse: the queue finishes its running piece before the
    // context that its results are posted to goes.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Core
