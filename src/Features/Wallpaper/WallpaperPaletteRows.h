#pragma once

#include "Core/Wallpaper/WallpaperService.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace Features::Wallpaper {

// The wallpaper in the palette: putting back the previous one; the gallery
// and a shuffle of its folder; and "Set as Wallpaper" among the verbs of one
// picture file.
class WallpaperPaletteRows {
public:
    struct Runs {
        // Restores, then hands over the outcome.
        std::function<void(std::function<void(const Core::WallpaperService::RestoreOutcome&)>)> restore = {};
        // Sets the picture on every screen, then hands over the failure, if any.
        std::function<void(const QString& path, std::function<void(const Base::Result<void>&)>)> set = {};
        std::function<void()> showGallery = {};
        std::function<void()> shuffleOnce = {};
        std::function<void()> openDesktopSettings = {};
        std::function<void(const QString& text, const QString& symbol, bool isError)> overlay = {};
    };

    static Shell::Action restoreRow(const Core::WallpaperService::RestoreSummary& summary, const Runs& runs);
    // The gallery, then the shuffle, which needs a chosen folder.
    static QList<Shell::Action> galleryRows(const std::optional<QString>& folder, const Runs& runs);
    // One verb for exactly one picture the desktop can show; none otherwise.
    static QList<Shell::ActionAlternate> verbs(const QStringList& paths, const Runs& runs);
};

} // namespace Features::Wallpaper
