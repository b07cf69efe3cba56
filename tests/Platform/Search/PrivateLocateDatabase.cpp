#include "Platform/Search/PrivateLocateDatabase.h"

#include "Base/Process/Subprocess.h"

#include <QFileInfo>

QString buildLocateDatabase(const QString& folder, const QString& database)
{
    const QString updatedb = QStringLiteral("/usr/bin/updatedb");
    if (!QFileInfo(updatedb).isExecutable())
        return QStringLiteral("updatedb (plocate) is not installed");
    // Nothing pruned and no visibility checks: the folder is the whole index.
    const auto ran = Base::Subprocess::run(updatedb,
                                           {"-U", folder, "-o", database, "-l", "0", "--prunepaths", "",
                                            "--prunefs", "", "--prunenames", "", "--prune-bind-mounts", "no"},
                                           60);
    if (!ran || ran->status != 0)
        return QStringLiteral("updatedb failed: ") + (ran ? ran->standardError : QStringLiteral("not started"));
    return {};
}
