#include "Features/Wallpaper/WallpaperPaletteRows.h"

#include <QFileInfo>
#include <QUrl>

namespace Features::Wallpaper {

Shell::Action WallpaperPaletteRows::restoreRow(const Core::WallpaperService::RestoreSummary& summary, const Runs& runs)
{
    return Shell::Action({
        .id = QStringLiteral("wallpaper.restore"),
        .title = QStringLiteral("Restore the previous wallpaper"),
        .symbol = QStringLiteral("photo.on.rectangle.angled"),
        .group = QStringLiteral("Tools"),
        .run = [runs] {
            if (!runs.restore)
                return;
            runs.restore([runs](const Core::WallpaperService::RestoreOutcome& outcome) {
                if (runs.overlay)
                    runs.overlay(outcome.text, QStringLiteral("photo.on.rectangle"), false);
                // What could not be put back is chosen in the desktop's own settings.
                if (outcome.opensSettings && runs.openDesktopSettings)
                    runs.openDesktopSettings();
            });
        },
        .subtitle = summary.detail,
        .keywords = {"wallpaper", "desktop", "background", "restore", "undo"},
        .requirement = summary.available ? std::nullopt : std::optional(summary.detail),
    });
}

QList<Shell::Action> WallpaperPaletteRows::galleryRows(const std::optional<QString>& folder, const Runs& runs)
{
    const std::optional<QString> from =
        folder ? std::optional(QStringLiteral("A picture from ") + QFileInfo(*folder).fileName()) : std::nullopt;
    return {
        Shell::Action({
            .id = QStringLiteral("wallpaper.gallery"),
            .title = QStringLiteral("Wallpaper gallery"),
            .symbol = QStringLiteral("photo.on.rectangle.angled"),
            .group = QStringLiteral("Tools"),
            .run = runs.showGallery,
            .subtitle = QStringLiteral("A folder of pictures, one click to set one"),
            .keywords = {"wallpaper", "desktop", "background", "picture"},
        }),
        Shell::Action({
            .id = QStringLiteral("wallpaper.shuffle"),
            .title = QStringLiteral("Shuffle the wallpaper"),
            .symbol = QStringLiteral("shuffle"),
            .group = QStringLiteral("Tools"),
            .run = runs.shuffleOnce,
            .subtitle = from,
            .keywords = {"wallpaper", "desktop", "background", "random"},
            .requirement = folder ? std::nullopt
                                  : std::optional(QStringLiteral("Choose a folder in the wallpaper gallery first")),
            .isSearchOnly = true,
        }),
    };
}

QList<Shell::ActionAlternate> WallpaperPaletteRows::verbs(const QStringList& paths, const Runs& runs)
{
    if (paths.size() != 1 || !Core::WallpaperService::isImage(QUrl::fromLocalFile(paths.first())))
        return {};
    return {Shell::ActionAlternate{
        QStringLiteral("Set as Wallpaper"), QStringLiteral("photo.on.rectangle"), [runs, path = paths.first()] {
            if (!runs.set)
                return;
            runs.set(path, [overlay = runs.overlay](const Base::Result<void>& set) {
                if (!overlay)
                    return;
                if (!set)
                    overlay(set.error(), QStringLiteral("exclamationmark.triangle.fill"), true);
                else
                    overlay(QStringLiteral("Wallpaper set. “Restore the previous wallpaper” puts it back"),
                            QStringLiteral("photo.on.rectangle"), false);
            });
        }}};
}

} // namespace Features::Wallpaper
