#pragma once

#include "Features/RecentFiles/PartialDownloadName.h"

namespace Features::RecentFiles {

// One partial download a scan found.
struct PartialDownloadScan {
    QString path; // the partial file or package
    QString folder; // the display name of the watched folder it lies in
    PartialDownloadName name;
    std::optional<qint64> bytes; // received so far, when it could be read

    bool operator==(const PartialDownloadScan&) const = default;
};

} // namespace Features::RecentFiles
