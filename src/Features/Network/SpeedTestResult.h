#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace Features::Network {

// The figures of one completed speed test: seconds and bytes per second.
struct SpeedTestResult {
    double latency = 0;
    double jitter = 0;
    double downloadBytesPerSecond = 0;
    double uploadBytesPerSecond = 0;
    std::optional<QString> serverLocation;
    QDateTime finishedAt;
    QUrl server; // the origin the run measured against

    bool operator==(const SpeedTestResult&) const = default;
};

} // namespace Features::Network
