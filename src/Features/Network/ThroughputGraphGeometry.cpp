#include "Features/Network/ThroughputGraphGeometry.h"

#include <algorithm>

namespace Features::Network {

namespace {

double graphX(qsizetype index, qsizetype count, double width)
{
    return width - double(count - 1 - index) * width / (ThroughputGraphGeometry::spanSamples - 1);
}

double graphY(double value, double height, double ceiling)
{
    if (ceiling <= 0)
        return height;
    return height - std::min(1.0, value / ceiling) * height;
}

} // namespace

double ThroughputGraphGeometry::ceiling(const QList<NetworkSample>& samples)
{
    double highest = 0;
    for (const NetworkSample& sample : samples)
        highest = std::max({highest, sample.download, sample.upload});
    return std::max(highest, minimumCeiling);
}

QList<QPointF> ThroughputGraphGeometry::downloadArea(const QList<NetworkSample>& samples, QSizeF size, double ceiling)
{
    if (samples.size() < 2)
        return {};
    QList<QPointF> outline;
    outline.reserve(samples.size() + 2);
    outline.append({graphX(0, samples.size(), size.width()), size.height()});
    for (qsizetype index = 0; index < samples.size(); ++index)
        outline.append({graphX(index, samples.size(), size.width()), graphY(samples[index].download, size.height(), ceiling)});
    outline.append({size.width(), size.height()});
    return outline;
}

QList<QPointF> ThroughputGraphGeometry::uploadLine(const QList<NetworkSample>& samples, QSizeF size, double ceiling)
{
    if (samples.size() < 2)
        return {};
    QList<QPointF> line;
    line.reserve(samples.size());
    for (qsizetype index = 0; index < samples.size(); ++index)
        line.append({graphX(index, samples.size(), size.width()), graphY(samples[index].upload, size.height(), ceiling)});
    return line;
}

} // namespace Features::Network
