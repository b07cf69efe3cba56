#include "Platform/Storage/BlockDeviceStat.h"

#include <QList>

#include <limits>

namespace Platform {

namespace {

constexpr qint64 kernelSectorBytes = 512;

std::optional<qint64> sectorsAsBytes(const QByteArray& field)
{
    bool ok = false;
    const qulonglong sectors = field.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Beyond what a signed count holds: keep the largest value.
    if (sectors > qulonglong(std::numeric_limits<qint64>::max() / kernelSectorBytes))
        return std::numeric_limits<qint64>::max();
    return qint64(sectors) * kernelSectorBytes;
}

} // namespace

std::optional<BlockDevices::Counters> BlockDeviceStat::parse(const QByteArray& statLine)
{
    const QList<QByteArray> fields = statLine.simplified().split(' ');
    // reads merged sectors ticks writes merged sectors ...
    if (fields.size() < 7)
        return std::nullopt;
    const auto read = sectorsAsBytes(fields.at(2));
    const auto written = sectorsAsBytes(fields.at(6));
    if (!read || !written)
        return std::nullopt;
    return BlockDevices::Counters{*read, *written};
}

} // namespace Platform
