#include "Features/RecentFiles/RecentFile.h"

#include "Core/Thumbnails/FileVersionKey.h"

namespace Features::RecentFiles {

namespace {

constexpr qint64 minute = 60;
constexpr qint64 hour = 3600;
constexpr qint64 day = 86400;

} // namespace

QString RecentFile::ago(const QDateTime& date, const QDateTime& now)
{
    const qint64 seconds = date.msecsTo(now) / 1000;
    if (seconds < 45)
        return QStringLiteral("just now");
    // From 45 seconds on a minute is the least shown: never "0m ago".
    if (seconds < hour)
        return QString::number(std::max<qint64>(1, seconds / minute)) + QStringLiteral("m ago");
    if (seconds < day)
        return QString::number(seconds / hour) + QStringLiteral("h ago");
    if (seconds < 60 * day)
        return QString::number(seconds / day) + QStringLiteral("d ago");
    if (seconds < 730 * day)
        return QString::number(seconds / (30 * day)) + QStringLiteral("mo ago");
    return QString::number(seconds / (365 * day)) + QStringLiteral("y ago");
}

QString RecentFile::fileKey(const QString& path, const QDateTime& modifiedAt)
{
    return Core::FileVersionKey::of(path, modifiedAt);
}

} // namespace Features::RecentFiles
