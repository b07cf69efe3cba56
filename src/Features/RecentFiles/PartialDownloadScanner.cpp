#include "Features/RecentFiles/PartialDownloadScanner.h"

#include "Features/RecentFiles/FolderDisplayName.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Features::RecentFiles {

namespace {

QFileInfoList shallowListing(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

} // namespace

std::optional<qint64> PartialDownloadScanner::packageBytes(const QString& package)
{
    std::optional<qint64> largest;
    for (const QFileInfo& child : shallowListing(package)) {
        if (child.isSymLink() || !child.isFile() || child.fileName() == QStringLiteral("Info.plist"))
            continue;
        largest = std::max(largest.value_or(0), child.size());
    }
    return largest;
}

QList<PartialDownloadScan> PartialDownloadScanner::scan(const QStringList& folders)
{
    QList<PartialDownloadScan> found;
    for (const QString& folder : folders) {
        const QString label = FolderDisplayName::of(folder);
        for (const QFileInfo& child : shallowListing(folder)) {
            const bool isDirectory = !child.isSymLink() && child.isDir();
            const auto name = PartialDownloadName::classify(child.fileName(), isDirectory);
            if (!name)
                continue;
            std::optional<qint64> bytes;
            if (isDirectory)
                bytes = packageBytes(child.filePath());
            else if (child.exists())
                bytes = child.size();
            found.append({child.filePath(), label, *name, bytes});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return found;
}

} // namespace Features::RecentFiles
