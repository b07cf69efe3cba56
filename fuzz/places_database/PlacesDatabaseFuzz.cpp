#include "FuzzTarget.h"

#include "Features/Palette/Sources/FirefoxBookmarks.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>

// A browser's places database, written from inside its sandbox: the reader
// runs its one query on a copy, within its deadline and memory bound.
TESSARY_FUZZ_TARGET(PlacesDatabase)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("places.sqlite"));
    QFile::remove(path + QStringLiteral("-journal"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    const auto bookmarks = Features::Palette::FirefoxBookmarks::query(path, 0, std::chrono::milliseconds(500));
    if (bookmarks) {
        for (const auto& bookmark : *bookmarks) {
            if (!bookmark.url.isValid())
                __builtin_trap();
        }
    }
    return 0;
}
