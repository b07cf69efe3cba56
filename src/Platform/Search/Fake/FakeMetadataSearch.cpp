#include "Platform/Search/Fake/FakeMetadataSearch.h"

#include <QElapsedTimer>
#include <QThread>

namespace Platform::Fake {

Base::Result<void> FakeMetadataSearch::run(const MetadataQuery& query, const Sink& sink)
{
    QList<QList<MetadataItem>> batches;
    QList<MetadataTagUse> tags;
    QString unavailable;
    bool staysOpen = false;
    {
        QMutexLocker lock(&m_mutex);
        m_queries.append(query);
        batches = m_batches;
        tags = m_tags;
        unavailable = m_unavailable;
        staysOpen = m_staysOpen;
    }
    if (!unavailable.isEmpty()) {
        ++m_finishedRuns;
        return Base::failure(unavailable);
    }
    for (const QList<MetadataItem>& batch : std::as_const(batches)) {
        if (sink.stopped())
            break;
        sink.items(batch);
    }
    if (!tags.isEmpty() && !sink.stopped())
        sink.tags(tags);
    if (staysOpen) {
        // Bounded, so a test that forgets to stop cannot hang the suite.
        QElapsedTimer waited;
        waited.start();
        while (!sink.stopped() && waited.elapsed() < 10000)
            QThread::msleep(1);
    }
    if (sink.stopped())
        ++m_stoppedRuns;
    else
        ++m_finishedRuns;
    return {};
}

void FakeMetadataSearch::setBatches(const QList<QList<MetadataItem>>& batches)
{
    QMutexLocker lock(&m_mutex);
    m_batches = batches;
}

void FakeMetadataSearch::setTags(const QList<MetadataTagUse>& tags)
{
    QMutexLocker lock(&m_mutex);
    m_tags = tags;
}

void FakeMetadataSearch::setUnavailable(const QString& sentence)
{
    QMutexLocker lock(&m_mutex);
    m_unavailable = sentence;
}

void FakeMetadataSearch::setStaysOpen(bool staysOpen)
{
    QMutexLocker lock(&m_mutex);
    m_staysOpen = staysOpen;
}

QList<MetadataQuery> FakeMetadataSearch::queries() const
{
    QMutexLocker lock(&m_mutex);
    return m_queries;
}

} // namespace Platform::Fake
