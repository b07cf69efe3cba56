#include "Features/Network/LatencyStatistics.h"

#include <algorithm>
#include <cmath>

namespace Features::Network::LatencyStatistics {

double median(const QList<double>& samples)
{
    if (samples.isEmpty())
        return 0;
    QList<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype n = sorted.size();
    if (n % 2 == 1)
        return sorted[n / 2];
    return (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double jitter(const QList<double>& samples)
{
    if (samples.size() < 2)
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i + 1 < samples.size(); ++i)
        sum += std::abs(samples[i + 1] - samples[i]);
    return sum / double(samples.size() - 1);
}

} // namespace Features::Network::LatencyStatistics
