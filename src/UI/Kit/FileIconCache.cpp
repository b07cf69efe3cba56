#include "UI/Kit/FileIconCache.h"

#include "Base/Files/RegularFile.h"
#include "Core/Wallpaper/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>

namespace UI {

namespace {

// A desktop entry worth reading is small; a longer file is not read.
constexpr qint64 desktopEntryReadLimit = 64 * 1024;
// Mounts come and go rarely; a row's icon is asked for at every new path.
constexpr qint64 mountsKeptMs = 2000;

QIcon themeIcon(const QStringList& names)
{
    for (const QString& name : names) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return {};
}

// A plain page, for when the icon theme has nothing at all.
QIcon drawnDocumentIcon()
{
    QPixmap pixmap(FileIconCache::iconSize, FileIconCache::iconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(4.5, 2.5, 11, 15), 1.5, 1.5);
    painter.end();
    return QIcon(pixmap);
}

// Drawn on the GUI thread: a FIFO or a device that merely carries the name
// is refused rather than waited on.
std::optional<QString> iconOfDesktopEntryFile(const QString& path)
{
    const Base::Result<std::optional<QByteArray>> entry = Base::RegularFile::read(path, desktopEntryReadLimit);
    if (!entry || !*entry)
        return std::nullopt;
    return FileIconCache::desktopEntryIcon(**entry);
}

// The desktop's icon for a file of `type`, else a drawn page.
QIcon typeIcon(const QMimeType& type, bool folder)
{
    const QIcon found = themeIcon({type.iconName(), type.genericIconName(), folder ? QStringLiteral("folder") : QString(),
                                   QStringLiteral("text-x-generic")});
    return found.isNull() ? drawnDocumentIcon() : found;
}

} // namespace

FileIconCache::FileIconCache(std::function<Platform::MountTable()> mounts)
    : m_readMounts(std::move(mounts))
{
}

QIcon FileIconCache::icon(const QString& path)
{
    const auto cached = m_icons.constFind(path);
    if (cached != m_icons.cend())
        return *cached;
    QIcon made;
    if (!mayLookAt(path))
        made = iconByName(path);
    else if (m_drawsContents.contains(path))
        made = pictureIcon(path);
    if (made.isNull())
        made = fileIcon(path);
    if (m_icons.size() > storeLimit)
        m_icons.clear();
    m_icons.insert(path, made);
    return made;
}

void FileIconCache::drawContents(const QString& path)
{
    if (m_drawsContents.size() > storeLimit)
        m_drawsContents.clear();
    m_drawsContents.insert(path);
}

QIcon FileIconCache::pictureIcon(const QString& path)
{
    const std::optional<Base::FileDescriptor> descriptor = Core::PictureFile::open(path);
    QFile file;
    if (!descriptor || !file.open(descriptor->get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only the small picture is decoded where the format can.
    if (size.isValid())
        reader.setScaledSize(size.scaled(iconSize, iconSize, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool FileIconCache::mayLookAt(const QString& path)
{
    if (!m_readMounts)
        return true;
    if (!m_mountsAge.isValid() || m_mountsAge.elapsed() > mountsKeptMs) {
        m_mounts = m_readMounts();
        m_mountsAge.start();
    }
    return m_mounts.holdsLocally(path);
}

QIcon FileIconCache::iconByName(const QString& path)
{
    return typeIcon(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension), false);
}

QIcon FileIconCache::fileIcon(const QString& path)
{
    if (path.endsWith(QLatin1String(".desktop"))) {
        if (const auto name = iconOfDesktopEntryFile(path)) {
            if (QFileInfo(*name).isAbsolute()) {
                // The entry's own picture may lie on a share that hangs.
                const QIcon picture = mayLookAt(*name) ? pictureIcon(*name) : QIcon();
                if (!picture.isNull())
                    return picture;
            } else if (QIcon::hasThemeIcon(*name)) {
                return QIcon::fromTheme(*name);
            }
        }
    }
    return typeIcon(QMimeDatabase().mimeTypeForFile(path), QFileInfo(path).isDir());
}

std::optional<QString> FileIconCache::desktopEntryIcon(const QByteArray& entry)
{
    bool inEntryGroup = false;
    for (const QByteArray& rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntryGroup || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Icon")
            continue;
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        return value.isEmpty() ? std::nullopt : std::optional(value);
    }
    return std::nullopt;
}

} // namespace UI
