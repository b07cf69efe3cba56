#include "Features/Docker/DockerListCache.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Docker/DockerClient.h"

#include <QElapsedTimer>

#include <chrono>

namespace Features::Docker {

DockerListCache::DockerListCache(std::function<DockerListing()> read, std::function<qint64()> now)
    : m_read(std::move(read))
    , m_now(std::move(now))
    , m_queue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.docker.palette")))
{
}

DockerListCache::~DockerListCache() = default;

std::function<DockerListing()> DockerListCache::clientRead()
{
    return [client = DockerClient()] { return client.readList(); };
}

qint64 DockerListCache::steadyMilliseconds()
{
    using namespace std::chrono;
    return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void DockerListCache::listing(Completion completion)
{
    listing(m_now(), std::move(completion));
}

void DockerListCache::listing(qint64 now, Completion completion)
{
    if (m_cached && now - m_cached->at < freshMilliseconds) {
        completion(m_cached->listing);
        return;
    }
    m_waiting.append(std::move(completion));
    // The read under way serves this caller too.
    if (m_waiting.size() > 1)
        return;
    const int generation = ++m_generation;
    m_queue->run(
        [read = m_read] {
            QElapsedTimer clock;
            clock.start();
            DockerListing listing = read();
            return std::pair{std::move(listing), clock.elapsed()};
        },
        [this, generation](std::pair<DockerListing, qint64> result) {
            // An invalidation came after this read started.
            if (generation != m_generation)
                return;
            Base::Log::docker().notice("docker ps for the palette in {} ms", Base::pub(result.second));
            m_lastReadMilliseconds = result.second;
            m_cached = Cached{result.first, m_now()};
            const QList<Completion> waiting = std::exchange(m_waiting, {});
            for (const Completion& completion : waiting)
                completion(result.first);
        });
}

void DockerListCache::invalidate()
{
    m_cached.reset();
    if (m_waiting.isEmpty())
        return;
    ++m_generation;
    const QList<Completion> waiting = std::exchange(m_waiting, {});
    const qint64 now = m_now();
    for (const Completion& completion : waiting)
        listing(now, completion);
}

} // namespace Features::Docker
