#include "Base/Files/PrivateFolder.h"

#include "Base/Files/ApplicationSupport.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace Base {

namespace {

bool makePrivateLevel(const QString& folder)
{
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return PrivateFolder::isOurs(folder);
}

} // namespace

QString PrivateFolder::path(const QString& name)
{
    return path(name, qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

QString PrivateFolder::path(const QString& name, const QString& runtimeRoot)
{
    if (runtimeRoot.startsWith(u'/') && isOurs(runtimeRoot)) {
        const QString ours = runtimeRoot + QStringLiteral("/Tessary");
        const QString folder = ours + u'/' + name;
        if (makePrivateLevel(ours) && makePrivateLevel(folder))
            return folder;
    }
    return ApplicationSupport::subdirectory(name);
}

bool PrivateFolder::isOurs(const QString& folder)
{
    struct stat status{};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

} // namespace Base
