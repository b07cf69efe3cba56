#include "Features/Storage/Cleanup/CleanupPageRules.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/RecentFiles/RecentFile.h"
#include "Features/Storage/Scan/DiskVolumeSpace.h"
#include "Features/Storage/Stage/CleanupStage.h"

#include <QSet>

#include <algorithm>

namespace Features::Storage {

QList<StagedItem> CleanupPageRules::willMove(const QList<StagedItem>& staged, const QList<StagedItem>& chosen)
{
    QList<StagedItem> items = staged;
    QSet<QString> onStage;
    for (const StagedItem& item : staged)
        onStage.insert(item.path);
    for (const StagedItem& item : chosen) {
        if (!onStage.contains(item.path))
            items.append(item);
    }
    return items;
}

qsizetype CleanupPageRules::shownCount(const DiskCategory& category, bool showingAll)
{
    const qsizetype count = category.candidates.size();
    return showingAll ? count : std::min<qsizetype>(count, shownItems);
}

bool CleanupPageRules::isMixed(const DiskCategory& category)
{
    return std::any_of(category.candidates.cbegin(), category.candidates.cend(), [&category](const DiskCandidate& candidate) {
        return candidate.safety != category.candidates.first().safety;
    });
}

QString CleanupPageRules::freeAfterLine(const QString& volumeName)
{
    const QString named = volumeName == DiskVolumeSpace::unnamedVolumeName()
                              ? volumeName.left(1).toLower() + volumeName.mid(1)
                              : volumeName;
    return QStringLiteral("free on ") + named + QStringLiteral(" once the Trash is emptied");
}

QString CleanupPageRules::size(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, bytes)));
}

QString CleanupPageRules::subline(const DiskCategory& category, qint64 ticked)
{
    qint64 whole = 0;
    for (const DiskCandidate& candidate : category.candidates)
        whole += candidate.bytes;
    if (ticked > 0 && ticked < whole)
        return size(ticked) + QStringLiteral(" ticked");
    const qsizetype count = category.candidates.size();
    return count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
}

QString CleanupPageRules::itemDetail(const DiskCandidate& candidate, const QDateTime& now)
{
    if (!candidate.lastChanged)
        return candidate.detail;
    return candidate.detail + QStringLiteral(", changed ") + RecentFiles::RecentFile::ago(*candidate.lastChanged, now);
}

QString CleanupPageRules::folderShown(const QString& path, const QString& home)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    if (!home.isEmpty() && (folder == home || folder.startsWith(home + u'/')))
        return u'~' + folder.mid(home.size());
    return folder;
}

CleanupPageRules::SpaceBar CleanupPageRules::spaceBar(qint64 total, qint64 available, qint64 moving, double width)
{
    const qint64 used = std::max<qint64>(0, total - available);
    const qint64 shownMoving = std::min(used, std::max<qint64>(0, moving));
    const double scale = double(std::max<qint64>(1, total));
    SpaceBar bar;
    bar.usedWidth = std::max(0.0, double(used - shownMoving) * width / scale);
    bar.movingWidth = double(shownMoving) * width / scale;
    if (bar.movingWidth > 0)
        bar.movingWidth = std::max(2.0, bar.movingWidth);
    bar.freeWidth = std::max(0.0, width - bar.usedWidth - bar.movingWidth);
    return bar;
}

void CleanupPageRules::move(CleanupStage& stage, const QList<StagedItem>& chosen)
{
    QStringList refused;
    for (const StagedItem& item : chosen) {
        if (!stage.stage(item))
            refused.append(item.path.section(u'/', -1));
    }
    stage.moveAllToTrash();
    if (!refused.isEmpty())
        stage.addFailures(refused);
}

} // namespace Features::Storage
