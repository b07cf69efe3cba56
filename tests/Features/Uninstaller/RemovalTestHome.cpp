#include "RemovalTestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RemovalTestHome::RemovalTestHome()
{
    m_made = m_root.isValid() && QDir().mkpath(trash()) && QDir().mkpath(apps()) && QDir().mkpath(entries());
}

bool RemovalTestHome::put(const QString& path, const QByteArray& id)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(id) == id.size();
}

bool RemovalTestHome::throwAway(const QString& name) const
{
    return QFile::rename(apps() + QLatin1Char('/') + name, trash() + QLatin1Char('/') + name);
}

std::optional<Features::Uninstaller::AppRemovalTracker::Identity> RemovalTestHome::identify(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return std::nullopt;
    return Features::Uninstaller::AppRemovalTracker::Identity{QString::fromUtf8(file.readAll()), QFileInfo(path).completeBaseName()};
}
