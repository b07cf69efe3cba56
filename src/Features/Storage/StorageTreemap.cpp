#include "Features/Storage/StorageTreemap.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Features::Storage {

namespace {

struct AreaPair {
    const QString* id;
    double area;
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

} // namespace

QList<TreemapTile> StorageTreemap::layout(const QList<Item>& items, const QRectF& rect)
{
    QList<TreemapTile> tiles;
    double total = 0;
    std::vector<AreaPair> pairs;
    pairs.reserve(size_t(items.size()));
    for (const Item& item : items) {
        if (item.bytes > 0) {
            pairs.push_back({&item.id, double(item.bytes)});
            total += double(item.bytes);
        }
    }
    if (pairs.empty() || rect.width() <= 0 || rect.height() <= 0)
        return tiles;
    const double scale = rect.width() * rect.height() / total;
    for (AreaPair& pair : pairs)
        pair.area *= scale;
    std::stable_sort(pairs.begin(), pairs.end(), [](const AreaPair& left, const AreaPair& right) {
        return left.area > right.area;
    });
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
