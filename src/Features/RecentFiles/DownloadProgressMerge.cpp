#include "Features/RecentFiles/DownloadProgressMerge.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Features::RecentFiles {

namespace {

DownloadProgressItem inProgressItem(const PartialDownloadScan& entry, DownloadRateTracker& tracker, double now)
{
    DownloadProgressItem item;
    item.id = entry.path;
    item.finalName = entry.name.finalName;
    item.name = entry.name.finalName.value_or(QStringLiteral("Download starting"));
    item.browser = entry.name.browser;
    item.folder = entry.folder;
    item.bytes = entry.bytes;
    if (entry.bytes) {
        if (const auto rate = tracker.record(entry.path, *entry.bytes, now))
            item.bytesPerSecond = std::max(0.0, *rate);
    }
    return item;
}

} // namespace

QList<DownloadProgressItem> DownloadProgressMerge::merge(const QList<DownloadProgressItem>& previous,
                                                         const QList<PartialDownloadScan>& scan,
                                                         DownloadRateTracker& tracker, double now,
                                                         const FinishedFile& finishedFile)
{
    QList<DownloadProgressItem> merged;
    QSet<QString> ids;
    for (const PartialDownloadScan& entry : scan) {
        merged.append(inProgressItem(entry, tracker, now));
        ids.insert(entry.path);
    }
    for (const DownloadProgressItem& item : previous) {
        if (ids.contains(item.id))
            continue;
        if (item.isFinished()) {
            if (item.finishedAt && now - *item.finishedAt < finishedRowLifetime)
                merged.append(item);
            continue;
        }
        const auto file = finishedFile(item);
        if (!file)
            continue;
        DownloadProgressItem finished = item;
        finished.finishedFile = *file;
        finished.bytesPerSecond.reset();
        finished.finishedAt = now;
        if (const QFileInfo info(*file); info.exists())
            finished.bytes = info.size();
        merged.append(finished);
    }
    tracker.forget(ids);
    return merged;
}

} // namespace Features::RecentFiles
