#pragma once

#include <QHash>

#include <optional>

namespace Platform {

// Bytes each process has moved over TCP, as running totals that never go
// back (a closed connection keeps what it added). Only the person's own
// processes can be seen; UDP and other users' processes are not counted.
// One thread at a time (a poll queue).
class ProcessNetworkReader {
public:
    struct Counters {
        quint64 bytesIn = 0;
        quint64 bytesOut = 0;
        bool operator==(const Counters&) const = default;
    };
    using Reading = QHash<qint32, Counters>;

    virtual ~ProcessNetworkReader() = default;

    // None when the socket table cannot be read.
    virtual std::optional<Reading> read() = 0;
};

} // namespace Platform
