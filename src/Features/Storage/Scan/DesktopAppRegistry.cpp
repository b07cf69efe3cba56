#include "Features/Storage/Scan/DesktopAppRegistry.h"

#include "Platform/Applications/AppProcesses.h"
#include "Platform/Desktop/AppIdentity.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace Features::Storage {

DesktopAppRegistry::DesktopAppRegistry(QStringList applicationFolders, Platform::AppProcesses& processes)
    : m_folders(std::move(applicationFolders))
    , m_processes(processes)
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

QSet<QString> DesktopAppRegistry::runningIdentifiers() const
{
    return identifiersOfExecutables(m_processes.runningExecutables());
}

QSet<QString> DesktopAppRegistry::identifiersOfExecutables(const QSet<QString>& executables) const
{
    QSet<QString> identifiers;
    for (const QString& executable : executables) {
        if (const auto identity = Platform::AppIdentity::of({{}, {}, executable}, m_folders))
            identifiers.insert(identity->id);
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
