#pragma once

#include "Features/Ports/ListeningPort.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Ports {

// The listening ports as read at most once in any two seconds, for rows
// rebuilt at every keystroke: a reading is reused while it is younger than
// two seconds on the monotonic clock, then replaced whole. GUI thread.
class ListeningPortCache {
public:
    using Read = std::function<QList<ListeningPort>()>;
    // Milliseconds on a clock nobody sets.
    using Elapsed = std::function<qint64()>;

    static constexpr qint64 freshForMs = 2000;

    // Without `elapsed` the monotonic clock times the readings.
    explicit ListeningPortCache(Read read, Elapsed elapsed = {});

    const QList<ListeningPort>& ports();

private:
    Read m_read;
    Elapsed m_elapsed;
    std::optional<qint64> m_readAt;
    QList<ListeningPort> m_ports;
};

} // namespace Features::Ports
