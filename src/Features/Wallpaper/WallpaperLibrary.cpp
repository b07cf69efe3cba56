#include "Features/Wallpaper/WallpaperLibrary.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>

namespace Features::Wallpaper {

namespace {

QString standardPath(const QString& path)
{
    return QDir::cleanPath(path);
}

bool hasPictureExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && WallpaperLibrary::extensions().contains(name.mid(dot + 1).toLower());
}

} // namespace

const QStringList& WallpaperLibrary::extensions()
{
    static const QStringList list{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                  QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("tif"),
                                  QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("bmp"),
                                  QStringLiteral("webp")};
    return list;
}

QStringList WallpaperLibrary::pictureNames(const QStringList& names)
{
    QStringList kept;
    for (const QString& name : names) {
        if (!name.startsWith(u'.') && hasPictureExtension(name))
            kept.append(name);
    }
    // The C locale's collation is plain code order, without numbers.
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(kept.begin(), kept.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return kept;
}

QStringList WallpaperLibrary::images(const QString& folder)
{
    // Names and the kinds readdir gives: a subfolder or a FIFO named like a
    // picture is left out without a stat of every entry.
    const QDir directory(folder);
    const QStringList names = directory.entryList(QDir::Files, QDir::NoSort);
    QStringList images;
    for (const QString& name : pictureNames(names))
        images.append(directory.filePath(name));
    return images;
}

int WallpaperLibrary::uniformRandom(int count)
{
    return int(QRandomGenerator::global()->bounded(count));
}

std::optional<QString> WallpaperLibrary::shuffled(const QStringList& images, const std::optional<QString>& current,
                                                  const Random& random)
{
    if (images.isEmpty())
        return std::nullopt;
    QStringList candidates;
    const QString shown = current ? standardPath(*current) : QString();
    for (const QString& image : images) {
        if (!current || standardPath(image) != shown)
            candidates.append(image);
    }
    if (candidates.isEmpty())
        return images.first();
    return candidates.at(std::clamp(random(int(candidates.size())), 0, int(candidates.size()) - 1));
}

} // namespace Features::Wallpaper
