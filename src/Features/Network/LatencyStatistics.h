#pragma once

#include <QList>

namespace Features::Network {

// Statistics of latency samples (seconds).
namespace LatencyStatistics {

// 0 for no samples; the caller's list is not reordered.
double median(const QList<double>& samples);
// The mean absolute difference of consecutive samples, in the order taken;
// 0 for fewer than two.
double jitter(const QList<double>& samples);

} // namespace LatencyStatistics

} // namespace Features::Network
