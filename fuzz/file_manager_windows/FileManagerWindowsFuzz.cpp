#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Desktop/Files/FileManagerWindows.h"

#include <QDir>

#include <algorithm>

// A file manager's OpenWindowsWithLocations ([windows], each window's path
// with its locations) and the active window's title ([front] Title).
TESSARY_FUZZ_TARGET(FileManagerWindows)
{
    const QMap<QString, QVariantMap> groups = busGroups(fuzzBytes(data, size));
    const auto windows = Platform::Linux::FileManagerWindows::fromReply(groups.value(QStringLiteral("windows")));
    if (!windows)
        return 0;
    const QVariant title = groups.value(QStringLiteral("front")).value(QStringLiteral("Title"));
    const auto folder = windows->frontFolder(title.isValid() ? std::optional(title.toString()) : std::nullopt,
                                             QStringLiteral("/home/fuzz"));
    // A folder a file is then made in: clean, absolute, and read by open(2)
    // as it is written.
    if (folder
        && (!folder->startsWith(u'/') || QDir::cleanPath(*folder) != *folder
            || std::any_of(folder->cbegin(), folder->cend(), [](QChar c) { return c.category() == QChar::Other_Control; })))
        __builtin_trap();
    return 0;
}
