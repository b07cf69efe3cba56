#pragma once

#include "Features/RecentFiles/DownloadProgressItem.h"
#include "Features/RecentFiles/DownloadRateTracker.h"
#include "Features/RecentFiles/PartialDownloadScan.h"

#include <functional>

namespace Features::RecentFiles {

// Turns the latest scan and the list shown so far into the new list: the
// downloads in progress with their rates, then the ones finished in the last
// 30 seconds.
class DownloadProgressMerge {
public:
    // The finished file of a download whose partial file went away, if any.
    using FinishedFile = std::function<std::optional<QString>(const DownloadProgressItem&)>;

    static constexpr double finishedRowLifetime = 30;

    static QList<DownloadProgressItem> merge(const QList<DownloadProgressItem>& previous,
                                             const QList<PartialDownloadScan>& scan, DownloadRateTracker& tracker,
                                             double now, const FinishedFile& finishedFile);
};

} // namespace Features::RecentFiles
