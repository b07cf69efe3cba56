#include "Features/Storage/Scan/DesktopAppRegistry.h"

#include "Base/Process/ProcessLookup.h"
#include "Platform/Desktop/AppIdentity.h"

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

QSet<QString> DesktopAppRegistry::runningIdentifiers() const
{
    QSet<QString> executables;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool isNumber = false;
        const int32_t processId = process.toInt(&isNumber);
        if (!isNumber)
            continue;
        if (const auto path = Base::ProcessLookup::executablePath(processId))
            executables.insert(QFileInfo(*path).fileName());
    }
    return identifiersOfExecutables(executables);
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
