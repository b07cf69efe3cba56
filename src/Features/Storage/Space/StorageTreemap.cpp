#include "Features/Storage/Space/StorageTreemap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Features::Storage {

namespace {

struct AreaPair {
    const QString* id;
    double area;
};

// A size to sort by, inverted so that ascending order is largest first, and
// where the item stands in the caller's list.
struct SizedIndex {
    uint64_t descendingSize;
    uint32_t index;
};

constexpr double infinity = std::numeric_limits<double>::infinity();

// The row's sum, largest and smallest areas, kept as the row grows.
struct RowFigures {
    double sum = 0;
    double largest = 0;
    double smallest = infinity;

    RowFigures with(double area) const
    {
        return {sum + area, std::max(largest, area), std::min(smallest, area)};
    }

    double worstRatio(double side) const
    {
        if (sum <= 0 || side <= 0 || smallest <= 0 || smallest == infinity)
            return infinity;
        const double sideSquared = side * side;
        const double sumSquared = sum * sum;
        return std::max(sideSquared * largest / sumSquared, sumSquared / (sideSquared * smallest));
    }
};

void placeRow(const std::vector<AreaPair>& pairs, size_t first, size_t end, double sum, QRectF& remaining,
              QList<TreemapTile>& tiles)
{
    const double side = std::min(remaining.width(), remaining.height());
    if (first == end || sum <= 0 || side <= 0)
        return;
    const double thickness = sum / side;
    if (remaining.width() <= remaining.height()) {
        double x = remaining.x();
        for (size_t index = first; index < end; ++index) {
            const double length = pairs[index].area / thickness;
            tiles.append({*pairs[index].id, QRectF(x, remaining.y(), length, thickness)});
            x += length;
        }
        remaining = QRectF(remaining.x(), remaining.y() + thickness, remaining.width(),
                           std::max(0.0, remaining.height() - thickness));
    } else {
        double y = remaining.y();
        for (size_t index = first; index < end; ++index) {
            const double length = pairs[index].area / thickness;
            tiles.append({*pairs[index].id, QRectF(remaining.x(), y, thickness, length)});
            y += length;
        }
        remaining = QRectF(remaining.x() + thickness, remaining.y(), std::max(0.0, remaining.width() - thickness),
                           remaining.height());
    }
}

// Largest first, equal sizes in their given order: a stable least-significant
// digit radix sort on the sizes, passing over the bytes every size shares.
std::vector<SizedIndex> sortedLargestFirst(std::vector<SizedIndex> keys)
{
    std::vector<SizedIndex> buffer(keys.size());
    uint64_t differing = 0;
    for (const SizedIndex& key : keys)
        differing |= key.descendingSize ^ keys.front().descendingSize;
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xff) == 0)
            continue;
        std::array<size_t, 257> starts{};
        for (const SizedIndex& key : keys)
            ++starts[((key.descendingSize >> shift) & 0xff) + 1];
        for (size_t digit = 1; digit < starts.size(); ++digit)
            starts[digit] += starts[digit - 1];
        for (const SizedIndex& key : keys)
            buffer[starts[(key.descendingSize >> shift) & 0xff]++] = key;
        keys.swap(buffer);
    }
    return keys;
}

} // namespace

QList<TreemapTile> StorageTreemap::layout(const QList<Item>& items, const QRectF& rect)
{
    QList<TreemapTile> tiles;
    double total = 0;
    std::vector<SizedIndex> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype index = 0; index < items.size(); ++index) {
        const qint64 bytes = items.at(index).bytes;
        if (bytes > 0) {
            keys.push_back({~uint64_t(bytes), uint32_t(index)});
            total += double(bytes);
        }
    }
    if (keys.empty() || rect.width() <= 0 || rect.height() <= 0)
        return tiles;
    keys = sortedLargestFirst(std::move(keys));
    const double scale = rect.width() * rect.height() / total;
    std::vector<AreaPair> pairs;
    pairs.reserve(keys.size());
    for (const SizedIndex& key : keys)
        pairs.push_back({&items.at(key.index).id, double(~key.descendingSize) * scale});
    tiles.reserve(qsizetype(pairs.size()));
    QRectF remaining = rect;
    size_t rowStart = 0;
    RowFigures row;
    for (size_t index = 0; index < pairs.size(); ++index) {
        const double side = std::min(remaining.width(), remaining.height());
        const RowFigures grown = row.with(pairs[index].area);
        if (index > rowStart && grown.worstRatio(side) > row.worstRatio(side)) {
            placeRow(pairs, rowStart, index, row.sum, remaining, tiles);
            rowStart = index;
            row = RowFigures().with(pairs[index].area);
        } else {
            row = grown;
        }
    }
    placeRow(pairs, rowStart, pairs.size(), row.sum, remaining, tiles);
    return tiles;
}

} // namespace Features::Storage
