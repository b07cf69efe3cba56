#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace Platform {
class DesktopSettings;
}

namespace Features::Presentation {

// The desktop's wallpaper as the covers show it: GNOME's picture address,
// a local file only, within a size a cover can afford.
class CoverWallpaper {
public:
    static constexpr qint64 largestFileBytes = 64LL * 1024 * 1024;
    static constexpr qint64 mostPixels = 80LL * 1000 * 1000;

    // The local path of a "file:" address; none for any other address.
    static std::optional<QString> localPath(const QString& address);
    // The picture, or a null image when it is missing, not a picture, or
    // larger than the caps.
    static QImage load(const QString& path);
    // The picture the desktop's settings name, or a null image.
    static QImage current(Platform::DesktopSettings& settings);
};

} // namespace Features::Presentation
