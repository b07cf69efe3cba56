#pragma once

#include "Platform/Network/Sockets/ProcessNetworkReader.h"

#include <QMutex>

namespace Platform::Fake {

// Hands out the reading the test set, from any thread.
class FakeProcessNetworkReader : public ProcessNetworkReader {
public:
    std::optional<Reading> read() override
    {
        const QMutexLocker lock(&mutex);
        return next;
    }
    void set(std::optional<Reading> reading)
    {
        const QMutexLocker lock(&mutex);
        next = std::move(reading);
    }

    QMutex mutex;
    std::optional<Reading> next;
};

} // namespace Platform::Fake
