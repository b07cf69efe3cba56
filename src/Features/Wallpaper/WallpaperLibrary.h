#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Features::Wallpaper {

// A folder's pictures as the gallery lists them, and the pick of the next
// shuffled one. Stateless; listing reads the folder and blocks.
class WallpaperLibrary {
public:
    // Compared in lower case.
    static const QStringList& extensions();

    // The pictures directly inside the folder, by name only (nothing is
    // opened), hidden ones left out, in the file manager's order; empty
    // when the folder cannot be read.
    static QStringList images(const QString& folder);
    // The names of the regular files directly inside, links followed.
    static QStringList regularFileNames(const QString& folder);
    // Names kept as pictures, sorted: letters without regard to case, runs
    // of digits by their value.
    static QStringList pictureNames(const QStringList& names);

    // Gives an index below the count it is given.
    using Random = std::function<int(int count)>;
    static int uniformRandom(int count);
    // Another picture than `current`; the first one when every picture is
    // the current one; nothing from an empty list.
    static std::optional<QString> shuffled(const QStringList& images, const std::optional<QString>& current,
                                           const Random& random = uniformRandom);
};

} // namespace Features::Wallpaper
