#include "Features/RecentFiles/FileIconCache.h"

#include "Features/RecentFiles/RecentFile.h"

#include <QMimeDatabase>

namespace Features::RecentFiles {

namespace {

QIcon desktopIconFor(const RecentFile& file)
{
    if (file.isDirectory)
        return QIcon::fromTheme(QStringLiteral("folder"));
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(file.url, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("text-x-generic"))));
}

} // namespace

QIcon FileIconCache::icon(const RecentFile& file)
{
    const QString key = RecentFile::fileKey(file.url, file.modifiedAt);
    if (const auto found = m_icons.constFind(key); found != m_icons.cend())
        return *found;
    if (m_icons.size() >= limit)
        m_icons.clear();
    const QIcon icon = desktopIconFor(file);
    m_icons.insert(key, icon);
    return icon;
}

} // namespace Features::RecentFiles
