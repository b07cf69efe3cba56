#pragma once

#include "Platform/Hardware/Processes/ProcessTable.h"

#include <QMutex>

#include <atomic>

namespace Platform::Fake {

// Hands out the snapshot the test set, from any thread.
class FakeProcessTable : public ProcessTable {
public:
    Snapshot snapshot() override
    {
        ++samples;
        const QMutexLocker lock(&mutex);
        return next;
    }
    void stop() override { ++stops; }

    void set(Snapshot snapshot)
    {
        const QMutexLocker lock(&mutex);
        next = std::move(snapshot);
    }

    QMutex mutex;
    Snapshot next;
    std::atomic<int> samples = 0;
    std::atomic<int> stops = 0;
};

} // namespace Platform::Fake
