#pragma once

#include "Features/RecentFiles/PartialDownloadName.h"

namespace Features::RecentFiles {

// One row of the downloads list: a download in progress, or one that
// finished moments ago.
struct DownloadProgressItem {
    QString id; // the path of the partial file or package
    QString name; // the final name, else "Download starting"
    std::optional<QString> finalName;
    PartialDownloadName::Browser browser = PartialDownloadName::Browser::firefox;
    QString folder;
    std::optional<qint64> bytes;
    std::optional<double> bytesPerSecond; // never while finished
    // The finished file; none while in progress.
    std::optional<QString> finishedFile;
    std::optional<double> finishedAt; // seconds on the monitor's clock

    bool isFinished() const { return finishedFile.has_value(); }
    bool operator==(const DownloadProgressItem&) const = default;
};

} // namespace Features::RecentFiles
