#include "Features/RecentFiles/FileManagerPaletteRows.h"

namespace Features::RecentFiles {

QList<Shell::Action> FileManagerPaletteRows::rows(bool clipboardHasImage, const Runs& runs, bool fileManagerTells)
{
    QList<Shell::Action> rows{
        Shell::Action({
            .id = QStringLiteral("files.downloads"),
            .title = QStringLiteral("Downloads"),
            .symbol = QStringLiteral("arrow.down.circle"),
            .group = QStringLiteral("Panel"),
            .run = runs.showDownloads,
            .subtitle = QStringLiteral("Recent downloads, and what is still downloading"),
            .keywords = {"downloads", "downloading", "progress", "files"},
        }),
    };
    if (!fileManagerTells)
        return rows;
    rows += {
        Shell::Action({
            .id = QStringLiteral("finder.rename"),
            .title = QStringLiteral("Rename the selected file-manager item"),
            .symbol = QStringLiteral("pencil"),
            .group = QStringLiteral("File manager"),
            .run = runs.renameSelection,
            .subtitle = QStringLiteral("One item, in place; nothing is ever overwritten"),
            .keywords = {"rename", "file manager", "name", "file"},
            .needsFrontmostApp = true,
        }),
        Shell::Action({
            .id = QStringLiteral("finder.pasteImage"),
            .title = QStringLiteral("Paste the copied image into the file manager as PNG"),
            .symbol = QStringLiteral("photo.badge.plus"),
            .group = QStringLiteral("File manager"),
            .run = runs.pasteImage,
            .subtitle = QStringLiteral("Saves the copied image into the front file manager window"),
            .keywords = {"paste", "image", "png", "screenshot", "save", "file manager", "clipboard"},
            .requirement = clipboardHasImage ? std::nullopt
                                             : std::optional(QStringLiteral("There is no image on the clipboard")),
            .needsFrontmostApp = true,
        }),
    };
    return rows;
}

} // namespace Features::RecentFiles
