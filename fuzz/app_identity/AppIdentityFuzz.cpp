#include "FuzzTarget.h"

#include "Platform/Desktop/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The entries that name a window's owner are written by any package and by
// the person; each input is one entry, found by class, by id and by Exec.
TESSARY_FUZZ_TARGET(AppIdentity)
{
    static const QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("org.example.Editor.desktop")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    const QList<Platform::AppIdentity::Owner> owners{
        {QStringLiteral("example-editor"), QStringLiteral("Example-editor"), {}},
        {QStringLiteral("editor"), QStringLiteral("Editor"), {}},
        {{}, {}, QStringLiteral("example-editor")},
    };
    for (const Platform::AppIdentity::Owner& owner : owners) {
        const auto identity = Platform::AppIdentity::of(owner, {folder.path()});
        if (!identity || identity->id.isEmpty() || identity->name.isEmpty())
            __builtin_trap();
    }
    return 0;
}
