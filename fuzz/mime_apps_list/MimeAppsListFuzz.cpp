#include "FuzzTarget.h"

#include "Platform/Applications/MimeAppsLists.h"

// Any package, and the person, write mimeapps.list and its kin; the ids read
// from them become file names.
TESSARY_FUZZ_TARGET(MimeAppsList)
{
    const QByteArray file = fuzzBytes(data, size);
    for (const QByteArrayView group : {QByteArrayView("Default Applications"), QByteArrayView("MIME Cache")}) {
        for (const QString& id : Platform::Linux::MimeAppsLists::listedIds(file, group, "inode/directory")) {
            if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
                __builtin_trap();
        }
    }
    return 0;
}
