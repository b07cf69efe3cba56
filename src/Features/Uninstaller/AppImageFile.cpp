#include "Features/Uninstaller/AppImageFile.h"

#include "Base/Process/Subprocess.h"
#include "Features/Uninstaller/AppImageHeader.h"
#include "Features/Uninstaller/SquashfsListing.h"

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
    const QStringList image{QStringLiteral("-o"), QString::number(*offset)};
    const auto listing = Base::Subprocess::run(m_unsquashfs,
        image + QStringList{QStringLiteral("-lls"), path, QStringLiteral("*.desktop")}, commandTimeout,
        appImageCommandEnvironment(), appImageListingCap);
    if (!listing || listing->status != 0)
        return std::nullopt;
    const auto entry = SquashfsListing::topLevelEntry(SquashfsListing::parse(listing->standardOut));
    const auto readable = entry ? SquashfsListing::readablePath(*entry) : std::nullopt;
    if (!readable || readable->startsWith(QLatin1Char('-')))
        return std::nullopt;
    const auto bytes = Base::Subprocess::run(m_unsquashfs, image + QStringList{QStringLiteral("-cat"), path, *readable},
        commandTimeout, appImageCommandEnvironment(), DesktopEntryKeys::maxBytes);
    if (!bytes || bytes->status != 0 || bytes->truncated)
        return std::nullopt;
    QString id = entry->path;
    id.chop(8); // ".desktop"
    return Contents{id, DesktopEntryKeys::parse(bytes->standardOut.toUtf8())};
}

} // namespace Features::Uninstaller
