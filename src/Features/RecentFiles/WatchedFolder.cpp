#include "Features/RecentFiles/WatchedFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Features::RecentFiles {

WatchedFolder WatchedFolder::at(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString resolved = canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
    return {resolved, displayName(resolved)};
}

QString WatchedFolder::displayName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace Features::RecentFiles
