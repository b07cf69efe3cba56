#pragma once

#include "Platform/Search/MetadataSearch.h"

#include <QMutex>

#include <atomic>

namespace Platform::Fake {

// An index in memory: every search hands over the batches a test set, then
// ends, or stays open until it is stopped.
class FakeMetadataSearch : public MetadataSearch {
public:
    Base::Result<void> run(const MetadataQuery& query, const Sink& sink) override;

    void setBatches(const QList<QList<MetadataItem>>& batches);
    void setTags(const QList<MetadataTagUse>& tags);
    // Every search fails with `sentence`; an empty one makes them work again.
    void setUnavailable(const QString& sentence);
    // Searches stay open after their batches until they are stopped.
    void setStaysOpen(bool staysOpen);

    QList<MetadataQuery> queries() const;
    int stoppedRuns() const { return m_stoppedRuns.load(); }
    int finishedRuns() const { return m_finishedRuns.load(); }

private:
    mutable QMutex m_mutex;
    QList<QList<MetadataItem>> m_batches;
    QList<MetadataTagUse> m_tags;
    QString m_unavailable;
    bool m_staysOpen = false;
    QList<MetadataQuery> m_queries;
    std::atomic<int> m_stoppedRuns{0};
    std::atomic<int> m_finishedRuns{0};
};

} // namespace Platform::Fake
