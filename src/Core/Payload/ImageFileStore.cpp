#include "Core/Payload/ImageFileStore.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/Log/Logger.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Core {

namespace {

// Bitmap formats only: vector formats such as SVG can refer to other files.
bool isBitmapFormat(const QByteArray& format)
{
    static const QList<QByteArray> formats{"png", "jpeg", "jpg", "tiff", "tif", "gif", "bmp", "webp"};
    return formats.contains(format.toLower());
}

bool exceedsDecodingLimit(qint64 width, qint64 height)
{
    return width * height * 4 > ImageFileStore::maximumDecodedBytes;
}

quint16 gifNumber(const QByteArray& bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

qsizetype gifColourTableLength(char flags)
{
    return quint8(flags) & 0x80 ? 3 * (2 << (quint8(flags) & 7)) : 0;
}

// Where the data sub-blocks starting at `at` end, or -1 when the bytes end first.
qsizetype afterGifSubBlocks(const QByteArray& bytes, qsizetype at)
{
    while (at >= 0 && at < bytes.size()) {
        const int length = quint8(bytes[at]);
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return -1;
}

// The GIF decoder works and allocates by each frame's own size, which may be
// far larger than the screen the header gives. A well-formed frame lies on
// the screen, so the screen's size, already checked, bounds every frame; a
// frame reaching past it is refused. A stream cut short is left to the
// decoder.
bool gifFramesFit(const QByteArray& bytes)
{
    constexpr qsizetype screenDescriptorEnd = 13;
    constexpr qsizetype imageDescriptorLength = 10;
    if (bytes.size() < screenDescriptorEnd)
        return true;
    const int screenWidth = gifNumber(bytes, 6);
    const int screenHeight = gifNumber(bytes, 8);
    qsizetype at = screenDescriptorEnd + gifColourTableLength(bytes[10]);
    while (at >= 0 && at < bytes.size()) {
        if (bytes[at] == '\x21') { // extension: label, then sub-blocks
            at = afterGifSubBlocks(bytes, at + 2);
            continue;
        }
        if (bytes[at] != '\x2c' || at + imageDescriptorLength > bytes.size())
            return true; // the trailer, or not a block the decoder reads on
        const int right = gifNumber(bytes, at + 1) + gifNumber(bytes, at + 5);
        const int bottom = gifNumber(bytes, at + 3) + gifNumber(bytes, at + 7);
        if (right > screenWidth || bottom > screenHeight)
            return false;
        // The local colour table and the code size byte come before the sub-blocks.
        at = afterGifSubBlocks(bytes, at + imageDescriptorLength + gifColourTableLength(bytes[at + 9]) + 1);
    }
    return true;
}

// Checks the dimensions before any pixel is decoded: the bytes come from
// other applications.
std::optional<QImage> decoded(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (!isBitmapFormat(format))
        return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || exceedsDecodingLimit(size.width(), size.height()))
        return std::nullopt;
    if (format == "gif" && !gifFramesFit(bytes))
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QByteArray> pngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // zlib's level 1 rather than Qt's default 9: less than half the time of
    // a large screenshot, for files about a third larger; pictures come in
    // by the hundred on a drop, and they are kept only as long as they are.
    writer.setQuality(80);
    if (!writer.write(image) || png.isEmpty())
        return std::nullopt;
    return png;
}

// A name the owner's naming function gave must stay inside the folder.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(u'\0'));
}

bool existsWithoutFollowing(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

double modificationTime(const struct stat& status)
{
    return double(status.st_mtim.tv_sec) + double(status.st_mtim.tv_nsec) / 1e9;
}

bool isLowerHex(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

// What the store itself writes: "<SHA-256 hex>.png", and the temporaries
// "<that>.XXXXXX" an atomic write left when it was killed. Nothing else in
// the folder is the store's to remove.
bool isStoreFileName(const QString& name)
{
    constexpr qsizetype digestLength = 64;
    const QLatin1String suffix(".png");
    const qsizetype named = digestLength + suffix.size();
    if (name.size() != named && name.size() != named + 7)
        return false;
    if (!isLowerHex(QStringView(name).first(digestLength)) || QStringView(name).sliced(digestLength, suffix.size()) != suffix)
        return false;
    return name.size() == named || name.at(named) == u'.';
}

} // namespace

ImageFileStore::ImageFileStore(QString directory, qint64 maximumByteCount, const Base::Logger& log)
    : m_directory(std::move(directory))
    , m_maximumByteCount(maximumByteCount)
    , m_log(&log)
{
}

std::optional<StoredImage> ImageFileStore::save(const QByteArray& bytes, const Naming& named) const
{
    const std::optional<QImage> image = decoded(bytes);
    const std::optional<QByteArray> png = image ? pngBytes(*image) : std::nullopt;
    if (!png) {
        m_log->info("An image could not be read; not keeping it");
        return std::nullopt;
    }
    if (png->size() > m_maximumByteCount) {
        m_log->info("An image is {} bytes; over the limit, not keeping it", Base::pub(qint64(png->size())));
        return std::nullopt;
    }

    const QString digest = QString::fromLatin1(QCryptographicHash::hash(*png, QCryptographicHash::Sha256).toHex());
    const QString fileName = named ? named(digest) : digest + QStringLiteral(".png");
    if (!isPlainFileName(fileName)) {
        m_log->error("Could not store an image: {}", Base::pub(QStringLiteral("the file name is not a plain name")));
        return std::nullopt;
    }
    const QString path = QDir(m_directory).filePath(fileName);
    if (!existsWithoutFollowing(path)) {
        if (const Base::Result<void> written = Base::AtomicFile::write(path, *png, 0600); !written) {
            m_log->error("Could not store an image: {}", Base::pub(written.error()));
            return std::nullopt;
        }
    }
    return StoredImage{fileName, png->size(), image->width(), image->height(), digest};
}

int ImageFileStore::removeFiles(const QSet<QString>& keep, double grace) const
{
    return removeFiles(keep, grace, isStoreFileName);
}

int ImageFileStore::removeFiles(const QSet<QString>& keep, double grace,
                                const std::function<bool(const QString& name)>& isOwnName) const
{
    // A folder that is a link leads somewhere else, such as the person's
    // pictures: nothing there is the store's.
    Base::FileDescriptor opened(
        ::open(QFile::encodeName(m_directory).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.isValid() && (errno == ELOOP || errno == ENOTDIR)) {
        m_log->error("The image folder {} is not a plain folder; no image is removed from it", Base::priv(m_directory));
        return 0;
    }
    DIR* listing = opened.isValid() ? ::fdopendir(opened.get()) : nullptr;
    if (!listing)
        return 0;
    const int folder = opened.release(); // the listing owns it now
    const double cutOff = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - grace;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isOwnName(name) || keep.contains(name))
            continue;
        struct stat status {};
        const bool known = ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0;
        // An entry whose date cannot be read counts as infinitely old.
        if (known && modificationTime(status) > cutOff)
            continue;
        if (known && !S_ISREG(status.st_mode))
            continue;
        // Never a folder, and a link goes, not what it points at.
        if (::unlinkat(folder, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace Core
