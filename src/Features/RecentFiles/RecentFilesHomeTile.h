#pragma once

#include "Features/RecentFiles/RecentFile.h"
#include "Shell/Panel/PanelTileState.h"

#include <QList>

namespace Features::RecentFiles {

// The Recent Files tile of the panel's home grid: the newest file's name.
class RecentFilesHomeTile {
public:
    static Shell::PanelTileState state(const QList<RecentFile>& files);
};

} // namespace Features::RecentFiles
