#include "Base/Files/ApplicationSupport.h"

#include <QDir>

#include <sys/stat.h>

namespace Base {

namespace {
QString environmentPath(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    // Relative values are invalid for these variables and are ignored.
    return QDir::isAbsolutePath(value) ? value : QString();
}
} // namespace

QString ApplicationSupport::dataRoot()
{
    if (QString home = environmentPath("TESSARY_HOME"); !home.isEmpty())
        return home;
    if (QString data = environmentPath("XDG_DATA_HOME"); !data.isEmpty())
        return data;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString ApplicationSupport::configurationDirectory()
{
    QString root;
    if (QString home = environmentPath("TESSARY_HOME"); !home.isEmpty())
        root = home + QStringLiteral("/config");
    else if (QString config = environmentPath("XDG_CONFIG_HOME"); !config.isEmpty())
        root = config;
    else
        root = QDir::homePath() + QStringLiteral("/.config");
    return root + QStringLiteral("/Tessary");
}

QString ApplicationSupport::directory()
{
    const QString folder = dataRoot() + QStringLiteral("/Tessary");
    QDir().mkpath(folder);
    return folder;
}

QString ApplicationSupport::subdirectory(const QString& name)
{
    const QString folder = directory() + u'/' + name;
    QDir().mkpath(folder);
    return folder;
}

void ApplicationSupport::restrictPermissions(const QString& path, int permissions)
{
    ::chmod(QFile::encodeName(path).constData(), mode_t(permissions));
}

} // namespace Base
