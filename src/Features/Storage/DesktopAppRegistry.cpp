#include "Features/Storage/DesktopAppRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace Features::Storage {

DesktopAppRegistry::DesktopAppRegistry(QStringList applicationFolders)
    : m_folders(std::move(applicationFolders))
{
}

QStringList DesktopAppRegistry::defaultFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QSet<QString> DesktopAppRegistry::installedIdentifiers() const
{
    QSet<QString> identifiers;
    for (const QString& folder : m_folders) {
        const QDir root(folder);
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            QString relative = root.relativeFilePath(entries.next());
            relative.chop(int(qstrlen(".desktop")));
            identifiers.insert(relative.replace(u'/', u'-'));
        }
    }
    return identifiers;
}

bool DesktopAppRegistry::isRegistered(const QString& identifier) const
{
    if (identifier.isEmpty() || identifier.contains(u'/') || identifier.startsWith(u'.'))
        return false;
    const QString fileName = identifier + QStringLiteral(".desktop");
    for (const QString& folder : m_folders) {
        if (QFileInfo(QDir(folder).filePath(fileName)).isFile())
            return true;
    }
    return false;
}

} // namespace Features::Storage
