#include "Features/RecentFiles/RecentFileFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace Features::RecentFiles {

namespace {

std::optional<QString> standardFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

} // namespace

std::optional<QString> RecentFileFolders::downloads()
{
    return standardFolder(QStandardPaths::DownloadLocation);
}

std::optional<QString> RecentFileFolders::screenshotLocation()
{
    const auto pictures = standardFolder(QStandardPaths::PicturesLocation);
    return screenshotLocationFrom(pictures ? *pictures + QStringLiteral("/Screenshots") : QString(),
                                  standardFolder(QStandardPaths::DesktopLocation));
}

std::optional<QString> RecentFileFolders::screenshotFolderForSaving()
{
    const auto pictures = standardFolder(QStandardPaths::PicturesLocation);
    const std::optional<QString> folder = savingLocationFrom(
        pictures ? *pictures + QStringLiteral("/Screenshots") : QString(), standardFolder(QStandardPaths::DesktopLocation));
    if (folder && !QFileInfo(*folder).isDir())
        QDir().mkpath(*folder);
    return folder;
}

std::optional<QString> RecentFileFolders::savingLocationFrom(const QString& captureFolder,
                                                             const std::optional<QString>& desktop)
{
    const std::optional<QString> found = screenshotLocationFrom(captureFolder, desktop);
    if (found && QFileInfo(*found).isDir())
        return found;
    if (!captureFolder.isEmpty() && !QFileInfo::exists(captureFolder))
        return captureFolder;
    return found;
}

std::optional<QString> RecentFileFolders::screenshotLocationFrom(const QString& captureFolder,
                                                                 const std::optional<QString>& desktop)
{
    if (!captureFolder.isEmpty() && QFileInfo(captureFolder).isDir())
        return captureFolder;
    return desktop;
}

QList<WatchedFolder> RecentFileFolders::current()
{
    return foldersFrom(downloads(), screenshotLocation());
}

QList<WatchedFolder> RecentFileFolders::foldersFrom(const std::optional<QString>& downloads,
                                                    const std::optional<QString>& screenshots)
{
    QList<WatchedFolder> folders;
    QSet<QString> taken;
    for (const auto& candidate : {downloads, screenshots}) {
        if (!candidate)
            continue;
        const WatchedFolder folder = WatchedFolder::at(*candidate);
        if (taken.contains(folder.url))
            continue;
        taken.insert(folder.url);
        folders.append(folder);
    }
    return folders;
}

} // namespace Features::RecentFiles
