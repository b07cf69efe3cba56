#include "Features/Wallpaper/WallpaperLibrary.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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
    // One key per name, then plain comparisons: far fewer calls into the
    // collator than comparing names pairwise.
    struct Keyed {
        QCollatorSortKey key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(kept.size()));
    for (const QString& name : kept)
        keyed.push_back({collator.sortKey(name), name});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    QStringList sorted;
    sorted.reserve(kept.size());
    for (const Keyed& entry : keyed)
        sorted.append(entry.name);
    return sorted;
}

QStringList WallpaperLibrary::images(const QString& folder)
{
    const QStringList names = pictureNames(regularFileNames(folder));
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList images;
    images.reserve(names.size());
    for (const QString& name : names)
        images.append(prefix + name);
    return images;
}

QStringList WallpaperLibrary::regularFileNames(const QString& folder)
{
    // The kinds readdir gives: a subfolder or a FIFO named like a picture is
    // left out without a stat of every entry; only links, and entries of a
    // file system that gives no kind, are looked at.
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(QFile::encodeName(folder).constData()), &::closedir);
    if (!directory)
        return {};
    QStringList names;
    while (const dirent* entry = ::readdir(directory.get())) {
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            regular = ::fstatat(::dirfd(directory.get()), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        if (regular)
            names.append(QFile::decodeName(entry->d_name));
    }
    return names;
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
