#pragma once

#include "Features/Docker/DockerListing.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Docker {

// The palette's containers: one listing shared by every keystroke for five
// seconds, and one read under way however many queries wait for it. Reads
// run on "com.tessary.app.docker.palette"; everything else on the GUI thread.
class DockerListCache {
public:
    using Completion = std::function<void(const DockerListing&)>;
    static constexpr qint64 freshMilliseconds = 5000;

    // `read` blocks; `now` is a steady clock in milliseconds.
    DockerListCache(std::function<DockerListing()> read, std::function<qint64()> now);
    ~DockerListCache();

    // Calls `completion` exactly once: during the call from a fresh listing,
    // else on the GUI thread once the read under way (or a new one) ends.
    void listing(Completion completion);
    void listing(qint64 now, Completion completion);
    // Forgets the listing; callers still waiting get a fresh read.
    void invalidate();

    std::optional<qint64> lastReadMilliseconds() const { return m_lastReadMilliseconds; }

    // The client's listing, as the service reads it.
    static std::function<DockerListing()> clientRead();
    static qint64 steadyMilliseconds();

private:
    struct Cached {
        DockerListing listing;
        qint64 at = 0;
    };

    std::function<DockerListing()> m_read;
    std::function<qint64()> m_now;
    std::optional<Cached> m_cached;
    QList<Completion> m_waiting;
    int m_generation = 0;
    std::optional<qint64> m_lastReadMilliseconds;
    std::unique_ptr<Base::QueuedWork> m_queue;
};

} // namespace Features::Docker
