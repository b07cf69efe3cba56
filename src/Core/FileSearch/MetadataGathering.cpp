#include "Core/FileSearch/MetadataGathering.h"

#include "Base/Threads/SerialQueue.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Platform/Search/MetadataSearch.h"

#include <QObject>

#include <algorithm>

namespace Core {

namespace {

// Most recent first; items without a date keep their order after the rest.
bool usedMoreRecently(const Platform::MetadataItem& left, const Platform::MetadataItem& right)
{
    if (!left.lastUsed || !right.lastUsed)
        return left.lastUsed.has_value() && !right.lastUsed.has_value();
    return *left.lastUsed > *right.lastUsed;
}

} // namespace

MetadataGathering::MetadataGathering(Platform::MetadataSearch& search, GatheringClock& clock, const QString& queueLabel)
    : m_search(search)
    , m_clock(clock)
    , m_context(std::make_unique<QObject>())
    , m_queue(std::make_unique<Base::SerialQueue>(queueLabel))
{
}

MetadataGathering::~MetadataGathering()
{
    cancel();
    m_queue.reset();
}

void MetadataGathering::start(const Platform::MetadataQuery& query, Timing timing, Delivery delivery)
{
    cancel();
    const int generation = ++m_generation;
    m_timing = timing;
    m_delivery = std::move(delivery);
    m_items.clear();
    m_tags.clear();
    m_problem.clear();
    m_running = true;
    m_delivered = false;
    m_startedAt = m_clock.now();
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_deadlineTimer = m_clock.schedule(timing.deadline, [this, generation] {
        m_deadlineTimer = 0;
        if (generation == m_generation && m_running)
            deliverFinal();
    });

    auto stop = m_stop;
    m_queue->async([this, query, generation, stop] {
        Platform::MetadataSearch::Sink sink;
        sink.stopped = [stop] { return stop->load(); };
        sink.items = [this, generation](QList<Platform::MetadataItem> batch) {
            post([this, generation, batch = std::move(batch)]() mutable { receiveItems(generation, std::move(batch)); });
        };
        sink.tags = [this, generation](QList<Platform::MetadataTagUse> tags) {
            post([this, generation, tags = std::move(tags)]() mutable { receiveTags(generation, std::move(tags)); });
        };
        const Base::Result<void> outcome = stop->load() ? Base::Result<void>{} : m_search.run(query, sink);
        post([this, generation, problem = outcome.error()] { receiveEnd(generation, problem); });
    });
}

void MetadataGathering::cancel()
{
    if (m_stop)
        m_stop->store(true);
    stopTimers();
    m_running = false;
}

double MetadataGathering::elapsed() const
{
    return m_clock.now() - m_startedAt;
}

void MetadataGathering::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(work), Qt::QueuedConnection);
}

void MetadataGathering::receiveItems(int generation, QList<Platform::MetadataItem> batch)
{
    if (generation != m_generation || !m_running)
        return;
    if (m_timing.mostRecentFirst)
        std::stable_sort(batch.begin(), batch.end(), usedMoreRecently);
    const qsizetype sorted = m_items.size();
    m_items.append(std::move(batch));
    if (m_timing.mostRecentFirst)
        std::inplace_merge(m_items.begin(), m_items.begin() + sorted, m_items.end(), usedMoreRecently);
    if (m_batchTimer)
        return; // a delivery is already due
    const double wait = m_delivered ? m_lastDelivery + m_timing.batchInterval - m_clock.now() : 0;
    if (wait <= 0) {
        deliverProgress();
        return;
    }
    m_batchTimer = m_clock.schedule(wait, [this, generation] {
        m_batchTimer = 0;
        if (generation == m_generation && m_running)
            deliverProgress();
    });
}

void MetadataGathering::receiveTags(int generation, QList<Platform::MetadataTagUse> tags)
{
    if (generation != m_generation || !m_running)
        return;
    m_tags.append(std::move(tags));
}

void MetadataGathering::receiveEnd(int generation, const QString& problem)
{
    if (generation != m_generation || !m_running)
        return;
    m_problem = problem;
    deliverFinal();
}

void MetadataGathering::deliverProgress()
{
    m_delivered = true;
    m_lastDelivery = m_clock.now();
    m_delivery(false);
}

void MetadataGathering::deliverFinal()
{
    cancel();
    // The delivery may start the next query, which replaces m_delivery.
    const Delivery delivery = m_delivery;
    delivery(true);
}

void MetadataGathering::stopTimers()
{
    if (m_deadlineTimer)
        m_clock.cancel(std::exchange(m_deadlineTimer, 0));
    if (m_batchTimer)
        m_clock.cancel(std::exchange(m_batchTimer, 0));
}

} // namespace Core
