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

void ApplicationSupport::createPrivateFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    qsizetype end = 0;
    while (end != -1) {
        end = clean.indexOf(u'/', end + 1);
        const QString level = end == -1 ? clean : clean.left(end);
        ::mkdir(QFile::encodeName(level).constData(), mode_t(ApplicationSupport::ownerReadWriteExecute));
    }
}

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
    const QString folder = root + QStringLiteral("/Tessary");
    createPrivateFolder(folder);
    return folder;
}

QString ApplicationSupport::directory()
{
    const QString folder = dataRoot() + QStringLiteral("/Tessary");
    createPrivateFolder(folder);
    return folder;
}

QString ApplicationSupport::subdirectory(const QString& name)
{
    const QString folder = directory() + u'/' + name;
    createPrivateFolder(folder);
    return folder;
}

void ApplicationSupport::restrictPermissions(const QString& path, int permissions)
{
    ::chmod(QFile::encodeName(path).constData(), mode_t(permissions));
}

} // namespace Base
