#include "Features/Uninstaller/AppsListModel.h"

#include "Base/Text/ByteFormatting.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace Features::Uninstaller {

namespace {

QString sizeText(qint64 bytes)
{
    return Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, bytes)));
}

} // namespace

qint64 AppsListModel::total(const AppFootprint& footprint)
{
    return footprint.bundleBytes.value_or(0) + footprint.outsideBytes;
}

QList<InstalledApp> AppsListModel::visibleApps(const QList<InstalledApp>& apps,
    const QHash<QString, AppFootprint>& footprints, const QString& search, Order order)
{
    QList<InstalledApp> visible;
    for (const InstalledApp& app : apps) {
        if (search.isEmpty() || app.name.contains(search, Qt::CaseInsensitive))
            visible.append(app);
    }
    if (order == Order::name)
        return visible;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(visible.begin(), visible.end(), [&](const InstalledApp& a, const InstalledApp& b) {
        const auto left = footprints.constFind(a.path);
        const auto right = footprints.constFind(b.path);
        const bool leftMeasured = left != footprints.cend();
        const bool rightMeasured = right != footprints.cend();
        if (leftMeasured != rightMeasured)
            return leftMeasured;
        if (!leftMeasured)
            return collator.compare(a.name, b.name) < 0;
        const qint64 leftTotal = total(*left);
        const qint64 rightTotal = total(*right);
        if (leftTotal != rightTotal)
            return leftTotal > rightTotal;
        return a.name < b.name;
    });
    return visible;
}

std::optional<AppsListModel::Summary> AppsListModel::summary(const QHash<QString, AppFootprint>& footprints)
{
    if (footprints.isEmpty())
        return std::nullopt;
    Summary summary;
    QSet<QString> counted;
    for (const AppFootprint& footprint : footprints) {
        summary.bundleBytes += footprint.bundleBytes.value_or(0);
        if (!counted.contains(footprint.desktopID)) {
            counted.insert(footprint.desktopID);
            summary.outsideBytes += footprint.outsideBytes;
        }
    }
    summary.allBytes = summary.bundleBytes + summary.outsideBytes;
    return summary;
}

QString AppsListModel::subtitle(qsizetype apps, bool isMeasuring, int done, int total)
{
    if (isMeasuring)
        return QStringLiteral("Measuring %1 of %2").arg(done).arg(total);
    return apps == 1 ? QStringLiteral("1 app") : QStringLiteral("%1 apps").arg(apps);
}

std::optional<QString> AppsListModel::stagingMessage(int added)
{
    if (added <= 0)
        return std::nullopt;
    const QString count = added == 1 ? QStringLiteral("1 cache added to Cleanup.")
                                     : QStringLiteral("%1 caches added to Cleanup.").arg(added);
    return count + QStringLiteral(" Review them in the bar below.");
}

QString AppsListModel::cachesEntryTitle(const std::optional<AppFootprint>& footprint)
{
    if (footprint && footprint->cacheBytes() > 0)
        return QStringLiteral("Add Caches to Cleanup, ") + sizeText(footprint->cacheBytes());
    return QStringLiteral("Add Caches to Cleanup");
}

QString AppsListModel::outsideSentence(const AppFootprint& footprint)
{
    if (footprint.outsideBytes < 1)
        return QStringLiteral("Everything is inside the app.");
    return sizeText(footprint.outsideBytes) + QStringLiteral(" of it lives outside the app.");
}

} // namespace Features::Uninstaller
