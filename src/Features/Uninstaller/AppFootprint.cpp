#include "Features/Uninstaller/AppFootprint.h"

#include <algorithm>

namespace Features::Uninstaller {

AppFootprint AppFootprint::aggregate(
    const QString& desktopID, const std::optional<QString>& version, const QList<AppLeftover>& leftovers, double measuredIn)
{
    AppFootprint footprint{desktopID, version, leftovers, {}, std::nullopt, 0, measuredIn};
    for (const AppLeftover& item : leftovers) {
        if (!item.bytes)
            continue;
        if (item.kind == AppLeftover::Kind::application)
            footprint.bundleBytes = footprint.bundleBytes.value_or(0) + *item.bytes;
        const auto part = std::find_if(footprint.parts.begin(), footprint.parts.end(),
            [&item](const Part& candidate) { return candidate.kind == item.kind; });
        if (part == footprint.parts.end()) {
            footprint.parts.append({item.kind, *item.bytes, 1});
        } else {
            part->bytes += *item.bytes;
            ++part->places;
        }
    }
    std::sort(footprint.parts.begin(), footprint.parts.end(), [](const Part& left, const Part& right) {
        const bool leftIsApp = left.kind == AppLeftover::Kind::application;
        const bool rightIsApp = right.kind == AppLeftover::Kind::application;
        if (leftIsApp != rightIsApp)
            return leftIsApp;
        if (left.bytes != right.bytes)
            return left.bytes > right.bytes;
        return left.id() < right.id();
    });
    for (const Part& part : std::as_const(footprint.parts)) {
        if (part.kind != AppLeftover::Kind::application)
            footprint.outsideBytes += part.bytes;
    }
    return footprint;
}

QList<AppLeftover> AppFootprint::cacheLeftovers() const
{
    QList<AppLeftover> caches;
    for (const AppLeftover& item : leftovers) {
        if (item.kind == AppLeftover::Kind::cache)
            caches.append(item);
    }
    return caches;
}

qint64 AppFootprint::cacheBytes() const
{
    qint64 total = 0;
    for (const AppLeftover& item : cacheLeftovers())
        total += item.bytes.value_or(0);
    return total;
}

} // namespace Features::Uninstaller
