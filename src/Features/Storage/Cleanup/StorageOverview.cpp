#include "Features/Storage/Cleanup/StorageOverview.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Storage/Cleanup/DiskCleanupModel.h"

#include <algorithm>

namespace Features::Storage {

namespace {

QString overviewSize(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, bytes)));
}

QColor grey(qreal opacity)
{
    QColor colour(0x8e, 0x8e, 0x93);
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

QColor StorageOverview::appsColour()
{
    return grey(0.55);
}

QColor StorageOverview::elseColour()
{
    return grey(0.30);
}

QString StorageOverview::usageLine(const std::optional<DiskVolumeSpace>& volume)
{
    if (!volume)
        return QStringLiteral("—");
    const qint64 used = std::max<qint64>(0, volume->total - volume->available);
    return overviewSize(used) + QStringLiteral(" used of ") + overviewSize(volume->total) + QStringLiteral(", ")
        + overviewSize(volume->available) + QStringLiteral(" free");
}

StorageOverview StorageOverview::make(const DiskCleanupModel& model, std::optional<qint64> applicationsBytes)
{
    StorageOverview overview;
    const std::optional<DiskVolumeSpace>& volume = model.volume();
    overview.volumeName = volume ? volume->name : QStringLiteral("This computer");
    overview.volumeLine = usageLine(volume);
    overview.whole = volume ? volume->total : 0;
    overview.safeTotal = model.total(DiskCategoryGroup::safe);
    if (volume)
        overview.kept = DiskKeptSpace::split(*volume, model.found(), applicationsBytes);

    for (const DiskCategory& category : model.categories())
        overview.slices.append({DiskCategoryKinds::rawValue(category.kind), DiskCleanupModel::bytes(category),
                                DiskCleanupModel::tint(category.kind)});
    if (overview.kept && overview.kept->applications)
        overview.slices.append({QStringLiteral("apps"), *overview.kept->applications, appsColour()});
    if (overview.kept)
        overview.slices.append({QStringLiteral("else"), overview.kept->rest, elseColour()});

    overview.totals.append({QStringLiteral("Safe to clear"), overview.safeTotal, DiskCleanupModel::tint(DiskCategoryKind::caches),
                            QStringLiteral("Rebuilds itself")});
    overview.totals.append({QStringLiteral("Worth a look"), model.total(DiskCategoryGroup::worthALook),
                            DiskCleanupModel::tint(DiskCategoryKind::oldDownloads), QStringLiteral("Read before ticking")});
    if (overview.kept)
        overview.totals.append({QStringLiteral("Kept on your computer"),
                                overview.kept->rest + overview.kept->applications.value_or(0), appsColour(),
                                QStringLiteral("Nothing here offers it")});
    return overview;
}

} // namespace Features::Storage
