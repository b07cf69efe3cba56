#pragma once

#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::RecentFiles {

// The downloads view of the panel's recent files and the two file-manager
// helpers, in the palette.
class FileManagerPaletteRows {
public:
    struct Runs {
        // The recent files narrowed to downloads of any age, shown in the panel.
        std::function<void()> showDownloads = {};
        std::function<void()> renameSelection = {};
        std::function<void()> pasteImage = {};
    };

    // The two helpers only where the file manager tells its front folder.
    static QList<Shell::Action> rows(bool clipboardHasImage, const Runs& runs, bool fileManagerTells = true);
};

} // namespace Features::RecentFiles
