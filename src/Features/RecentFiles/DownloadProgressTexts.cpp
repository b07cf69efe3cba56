#include "Features/RecentFiles/DownloadProgressTexts.h"

#include "Base/Text/ByteFormatting.h"

#include <QStringList>

#include <algorithm>

namespace Features::RecentFiles {

namespace {

QString downloadSize(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, bytes)));
}

} // namespace

QString DownloadProgressTexts::browserName(PartialDownloadName::Browser browser)
{
    switch (browser) {
    case PartialDownloadName::Browser::safari: return QStringLiteral("Safari");
    case PartialDownloadName::Browser::chromium: return QStringLiteral("Chrome");
    case PartialDownloadName::Browser::firefox: return QStringLiteral("Firefox");
    }
    return {};
}

QString DownloadProgressTexts::detail(const DownloadProgressItem& item)
{
    QStringList parts;
    if (item.isFinished()) {
        parts.append(QStringLiteral("Finished"));
        if (item.bytes)
            parts.append(downloadSize(*item.bytes));
    } else {
        parts.append(item.bytes ? downloadSize(*item.bytes) : QStringLiteral("size unknown"));
        if (item.bytesPerSecond)
            parts.append(downloadSize(qint64(*item.bytesPerSecond)) + QStringLiteral("/s"));
        parts.append(browserName(item.browser));
    }
    parts.append(item.folder);
    return parts.join(QStringLiteral("  ·  "));
}

QString DownloadProgressTexts::revealedPath(const DownloadProgressItem& item)
{
    return item.finishedFile.value_or(item.id);
}

} // namespace Features::RecentFiles
