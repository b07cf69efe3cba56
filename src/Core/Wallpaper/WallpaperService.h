#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>

namespace Core {

// Sets a picture as the desktop's wallpaper. Until the wallpaper gallery
// brings a backend, setting answers that it cannot be done yet.
class WallpaperService {
public:
    virtual ~WallpaperService() = default;

    // A local picture the desktop can show: an image type by its name, not SVG.
    static bool isImage(const QUrl& url);
    // On every screen named; a sentence for the person when something failed.
    virtual std::optional<QString> set(const QUrl& image, const QStringList& screens);

    static QString notAPicture();
    static QString notYet();
};

} // namespace Core
