#include "Shell/AppLocation/AppLocation.h"

#include "Platform/System/ApplicationLocationFacts.h"

#include <QDir>

namespace Shell {

namespace {

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isPackageInstall(const QString& executable)
{
    return executable.startsWith(QLatin1String("/usr/")) || executable.startsWith(QLatin1String("/opt/"));
}

// The folder holding the executable, or the one above it, is a "build"
// folder that sits beside the project manifest.
bool isBuildFolder(const QString& parent, Platform::ApplicationLocationFacts& facts)
{
    for (const QString& folder : {parent, folderOf(parent)}) {
        if (lastComponent(folder) == QLatin1String("build")
            && facts.fileExists(folderOf(folder) + QLatin1Char('/') + AppLocation::projectManifest))
            return true;
    }
    return false;
}

} // namespace

const QString AppLocation::projectManifest = QStringLiteral("CMakeLists.txt");

QString AppLocation::Situation::description() const
{
    switch (kind) {
    case Kind::systemInstall: return QStringLiteral("systemInstall");
    case Kind::userInstall: return QStringLiteral("userInstall");
    case Kind::buildFolder: return QStringLiteral("buildFolder");
    case Kind::imageMount: return QStringLiteral("imageMount(volume: %1)").arg(volume);
    case Kind::downloads: return QStringLiteral("downloads");
    case Kind::elsewhere: break;
    }
    return QStringLiteral("elsewhere");
}

AppLocation::Situation AppLocation::current(Platform::ApplicationLocationFacts& facts)
{
    const QString executable = QDir::cleanPath(facts.executablePath());
    if (!executable.startsWith(QLatin1Char('/')))
        return {};
    const QString parent = folderOf(executable);
    if (isPackageInstall(executable))
        return {Kind::systemInstall, {}};
    if (parent == QDir::cleanPath(facts.homeFolder() + QStringLiteral("/.local/bin")))
        return {Kind::userInstall, {}};
    if (isBuildFolder(parent, facts))
        return {Kind::buildFolder, {}};
    // Unknown volume facts rule the image out.
    const std::optional<Platform::ApplicationLocationFacts::Volume> volume = facts.volume(executable);
    if (volume && volume->readOnly && !volume->mountPoint.isEmpty() && volume->mountPoint != QLatin1String("/"))
        return {Kind::imageMount, volume->mountPoint};
    const QString downloads = facts.downloadsFolder();
    if (!downloads.isEmpty() && parent == QDir::cleanPath(downloads))
        return {Kind::downloads, {}};
    return {};
}

} // namespace Shell
