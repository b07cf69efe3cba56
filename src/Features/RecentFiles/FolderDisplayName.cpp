#include "Features/RecentFiles/FolderDisplayName.h"

#include <QFileInfo>

namespace Features::RecentFiles {

QString FolderDisplayName::of(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace Features::RecentFiles
