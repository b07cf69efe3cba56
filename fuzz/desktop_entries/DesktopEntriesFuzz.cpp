#include "FuzzTarget.h"

#include "Platform/Applications/DesktopEntryCatalogue.h"

#include <QFile>
#include <QTemporaryDir>

// Desktop entries are written by any package and by the person; the
// catalogue reads them from disk, so each input is one entry file.
TESSARY_FUZZ_TARGET(DesktopEntries)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("entry.desktop"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    Platform::Linux::DesktopEntryCatalogue catalogue;
    const auto name = catalogue.displayName(path);
    if (name && name->isEmpty())
        __builtin_trap();
    return 0;
}
