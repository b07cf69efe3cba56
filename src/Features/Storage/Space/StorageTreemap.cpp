#include "Features/Storage/Space/StorageTreemap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Features::Storage {

namespace {

// A size to sort by, inverted so that ascending order is largest first, and
// where the item stands in the caller's list.
struct SizedIndex {
    uint64_t descendingSize;
    uint32_t index;

    double bytes() const { return double(~descendingSize); }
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

// Lays the row of keys [first, end) along the shorter side of `remaining`
// and takes its strip off.
void placeRow(const SizedIndex* first, const SizedIndex* end, double scale, double sum, QRectF& remaining,
              QList<TreemapTile>& tiles)
{
    const double side = std::min(remaining.width(), remaining.height());
    if (first == end || sum <= 0 || side <= 0)
        return;
    const double thickness = sum / side;
    if (remaining.width() <= remaining.height()) {
        double x = remaining.x();
        for (const SizedIndex* key = first; key != end; ++key) {
            const double length = key->bytes() * scale / thickness;
            tiles.append({qsizetype(key->index), QRectF(x, remaining.y(), length, thickness)});
            x += length;
        }
        remaining = QRectF(remaining.x(), remaining.y() + thickness, remaining.width(),
                           std::max(0.0, remaining.height() - thickness));
    } else {
        double y = remaining.y();
        for (const SizedIndex* key = first; key != end; ++key) {
            const double length = key->bytes() * scale / thickness;
            tiles.append({qsizetype(key->index), QRectF(remaining.x(), y, thickness, length)});
            y += length;
        }
        remaining = QRectF(remaining.x() + thickness, remaining.y(), std::max(0.0, remaining.width() - thickness),
                           remaining.height());
    }
}

// Largest first, equal sizes in their given order: a stable least-significant
// digit radix sort on the sizes, counting every digit in one pass and
// passing over the digits every size shares.
std::vector<SizedIndex> sortedLargestFirst(std::vector<SizedIndex> keys)
{
    constexpr int digitBits = 11;
    constexpr size_t digitValues = size_t(1) << digitBits;
    constexpr int digitCount = (64 + digitBits - 1) / digitBits;
    const auto digitOf = [](const SizedIndex& key, int digit) {
        return size_t(key.descendingSize >> (digit * digitBits)) & (digitValues - 1);
    };
    std::vector<std::array<uint32_t, digitValues>> counts(digitCount);
    for (const SizedIndex& key : keys) {
        for (int digit = 0; digit < digitCount; ++digit)
            ++counts[size_t(digit)][digitOf(key, digit)];
    }
    std::vector<SizedIndex> buffer(keys.size());
    for (int digit = 0; digit < digitCount; ++digit) {
        std::array<uint32_t, digitValues>& starts = counts[size_t(digit)];
        if (starts[digitOf(keys.front(), digit)] == keys.size())
            continue; // every key has the same digit here
        uint32_t start = 0;
        for (uint32_t& count : starts)
            start += std::exchange(count, start);
        for (const SizedIndex& key : keys)
            buffer[starts[digitOf(key, digit)]++] = key;
        keys.swap(buffer);
    }
    return keys;
}

} // namespace

QList<TreemapTile> StorageTreemap::layout(const QList<qint64>& sizes, const QRectF& rect)
{
    QList<TreemapTile> tiles;
    double total = 0;
    std::vector<SizedIndex> keys;
    keys.reserve(size_t(sizes.size()));
    for (qsizetype index = 0; index < sizes.size(); ++index) {
        const qint64 bytes = sizes.at(index);
        if (bytes > 0) {
            keys.push_back({~uint64_t(bytes), uint32_t(index)});
            total += double(bytes);
        }
    }
    if (keys.empty() || rect.width() <= 0 || rect.height() <= 0)
        return tiles;
    keys = sortedLargestFirst(std::move(keys));
    const double scale = rect.width() * rect.height() / total;
    tiles.reserve(qsizetype(keys.size()));
    QRectF remaining = rect;
    const SizedIndex* rowStart = keys.data();
    RowFigures row;
    for (const SizedIndex& key : keys) {
        const double side = std::min(remaining.width(), remaining.height());
        const double area = key.bytes() * scale;
        const RowFigures grown = row.with(area);
        if (&key != rowStart && grown.worstRatio(side) > row.worstRatio(side)) {
            placeRow(rowStart, &key, scale, row.sum, remaining, tiles);
            rowStart = &key;
            row = RowFigures().with(area);
        } else {
            row = grown;
        }
    }
    placeRow(rowStart, keys.data() + keys.size(), scale, row.sum, remaining, tiles);
    return tiles;
}

} // namespace Features::Storage
