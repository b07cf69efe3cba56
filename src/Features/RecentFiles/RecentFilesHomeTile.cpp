#include "Features/RecentFiles/RecentFilesHomeTile.h"

namespace Features::RecentFiles {

Shell::PanelTileState RecentFilesHomeTile::state(const QList<RecentFile>& files)
{
    return {files.isEmpty() ? QStringLiteral("Nothing new") : files.first().name, false, std::nullopt};
}

} // namespace Features::RecentFiles
