#include "Features/Storage/Scan/LargeFileScanner.h"

#include "Platform/Storage/VolumeInfo.h"

namespace Features::Storage {

QList<LargeFileScanner::Root> LargeFileScanner::availableRoots(const QString& home, const Platform::VolumeInfo& volumes)
{
    QList<Root> roots{{QStringLiteral("Home"), home}};
    for (const Platform::MountTable::Mount& mount : volumes.mountTable().userVisibleMounts(volumes.userName())) {
        const QString name = mount.mountPoint.section(u'/', -1, -1, QString::SectionSkipEmpty);
        roots.append({name.isEmpty() ? mount.mountPoint : name, mount.mountPoint});
    }
    return roots;
}

const QSet<QString>& LargeFileScanner::excludedDirectoryNames()
{
    static const QSet<QString> names{QStringLiteral(".git"), QStringLiteral(".svn"), QStringLiteral(".hg"),
        QStringLiteral(".Trash"), QStringLiteral("Mobile Documents"), QStringLiteral("CloudStorage"),
        QStringLiteral("node_modules"), QStringLiteral(".next"), QStringLiteral(".nuxt"), QStringLiteral(".svelte-kit"),
        QStringLiteral(".astro"), QStringLiteral(".turbo"), QStringLiteral(".parcel-cache"), QStringLiteral("target"),
        QStringLiteral(".gradle"), QStringLiteral("Pods"), QStringLiteral("venv"), QStringLiteral(".venv"),
        QStringLiteral("__pycache__"), QStringLiteral(".dart_tool")};
    return names;
}

} // namespace Features::Storage
