#include "Features/Uninstaller/AppImageFile.h"

#include "Base/Process/Subprocess.h"
#include "Features/Uninstaller/AppImageHeader.h"
#include "Features/Uninstaller/SquashfsListing.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace Features::Uninstaller {

namespace {

constexpr qsizetype appImageListingCap = 256 * 1024;

const Base::Subprocess::Environment& appImageCommandEnvironment()
{
    static const Base::Subprocess::Environment environment{{QStringLiteral("LC_ALL"), QStringLiteral("C")}};
    return environment;
}

} // namespace

AppImageFile::AppImageFile(QString unsquashfs)
    : m_unsquashfs(std::move(unsquashfs))
{
}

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

std::optional<AppImageFile::Contents> AppImageFile::readUncached(const QString& path) const
{
    const std::optional<qint64> offset = AppImageHeader::squashfsOffsetOf(path);
    if (!offset || m_unsquashfs.isEmpty())
        return std::nullopt;
    // The image path is absolute and the names inside come after it, so
    // neither is ever read as an option.
    const auto listing = Base::Subprocess::run(m_unsquashfs,
        QStringList{QStringLiteral("-o"), QString::number(*offset), QStringLiteral("-lls"), path, QStringLiteral("*.desktop"),
            QStringLiteral(".DirIcon")},
        commandTimeout, appImageCommandEnvironment(), appImageListingCap);
    if (!listing || listing->status != 0)
        return std::nullopt;
    const QList<SquashfsListing::Item> items = SquashfsListing::parse(listing->standardOut);
    const auto entry = SquashfsListing::topLevelEntry(items);
    const auto readable = entry ? SquashfsListing::readablePath(*entry) : std::nullopt;
    if (!readable)
        return std::nullopt;
    const std::optional<QByteArray> bytes = catOf(path, *offset, *readable, DesktopEntryKeys::maxBytes);
    if (!bytes)
        return std::nullopt;
    QString id = entry->path;
    id.chop(8); // ".desktop"
    Contents contents{id, DesktopEntryKeys::parse(*bytes), {}, updateInformationOf(path, *offset)};
    const auto icon = SquashfsListing::topLevel(items, QStringLiteral(".DirIcon"));
    if (const auto iconPath = icon ? SquashfsListing::readablePath(*icon) : std::nullopt) {
        const QByteArray picture = catOf(path, *offset, *iconPath, iconCap).value_or(QByteArray());
        if (picture.startsWith("\x89PNG\r\n\x1a\n") || picture.trimmed().startsWith("<?xml") || picture.trimmed().startsWith("<svg"))
            contents.icon = picture;
    }
    return contents;
}

std::optional<QByteArray> AppImageFile::catOf(const QString& path, qint64 offset, const QString& inside, qsizetype cap) const
{
    if (inside.startsWith(QLatin1Char('-')))
        return std::nullopt;
    // One small file needs no pool of decompressing threads: starting and
    // ending them costs more than the file.
    const auto output = Base::Subprocess::run(m_unsquashfs,
        {QStringLiteral("-p"), QStringLiteral("1"), QStringLiteral("-o"), QString::number(offset), QStringLiteral("-cat"),
            path, inside}, commandTimeout,
        appImageCommandEnvironment(), cap);
    if (!output || output->status != 0 || output->truncated)
        return std::nullopt;
    return output->standardOutBytes;
}

QString AppImageFile::updateInformationOf(const QString& path, qint64 offset)
{
    if (offset > runtimeCap)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return AppImageHeader::updateInformation(file.read(offset));
}

} // namespace Features::Uninstaller
