#include "Core/Applications/AppImageFile.h"

#include "Base/Files/FileDescriptor.h"
#include "Core/Applications/AppImageHeader.h"
#include "Core/Applications/SquashfsImage.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace Core {

namespace app_image_detail {

// The bytes at `offset`, fewer only where the file ends or cannot be read.
QByteArray bytesAt(int file, quint64 offset, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    const std::ptrdiff_t got = Base::FileDescriptor::readAllAt(file, {bytes.data(), size_t(length)}, qint64(offset));
    bytes.truncate(std::max<qsizetype>(got, 0));
    return bytes;
}

bool isPicture(const QByteArray& bytes)
{
    const QByteArray text = bytes.trimmed();
    return bytes.startsWith("\x89PNG\r\n\x1a\n") || text.startsWith("<?xml") || text.startsWith("<svg");
}

} // namespace app_image_detail

std::optional<AppImageFile::Contents> AppImageFile::read(const QString& path)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    {
        QMutexLocker locker(&m_lock);
        const auto cached = m_cache.constFind(key);
        if (cached != m_cache.cend() && cached->size == info.size() && cached->modified == info.lastModified())
            return cached->contents;
    }
    Stamp stamp{info.size(), info.lastModified(), readUncached(key)};
    QMutexLocker locker(&m_lock);
    m_cache.insert(key, stamp);
    return stamp.contents;
}

std::optional<AppImageFile::Contents> AppImageFile::readUncached(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(AppImageHeader::headerSize);
    const std::optional<qint64> offset = AppImageHeader::squashfsOffset(header);
    if (!offset || *offset < 0)
        return std::nullopt;
    const int handle = file.handle();
    const quint64 start = quint64(*offset);
    std::optional<SquashfsImage> image = SquashfsImage::open([handle, start](quint64 at, qsizetype length) {
        return at > std::numeric_limits<quint64>::max() - start ? QByteArray()
                                                                : app_image_detail::bytesAt(handle, start + at, length);
    });
    const auto top = image ? image->topLevel() : std::nullopt;
    if (!top)
        return std::nullopt;
    // The one top-level entry; none is read when there are several.
    std::optional<QByteArray> entryName;
    bool hasIcon = false;
    for (const SquashfsImage::Entry& entry : *top) {
        hasIcon = hasIcon || entry.name == ".DirIcon";
        if (!entry.name.endsWith(".desktop"))
            continue;
        if (entryName)
            return std::nullopt;
        entryName = entry.name;
    }
    const std::optional<QByteArray> bytes = entryName ? image->read(*entryName, DesktopEntryKeys::maxBytes) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    QString id = QFile::decodeName(*entryName);
    id.chop(8); // ".desktop"
    Contents contents{id, DesktopEntryKeys::parse(*bytes), {}, {}};
    if (hasIcon) {
        const QByteArray picture = image->read(".DirIcon", iconCap).value_or(QByteArray());
        if (app_image_detail::isPicture(picture))
            contents.icon = picture;
    }
    if (*offset <= runtimeCap)
        contents.updateInformation = AppImageHeader::updateInformation(app_image_detail::bytesAt(handle, 0, *offset));
    return contents;
}

} // namespace Core
