#include "Core/Readings/Processes/ProcessOwnership.h"

#include <QDir>
#include <QFileInfo>

namespace Core {

namespace {

bool holdsManyPrograms(const QString& folder)
{
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() || name == QLatin1String("bin") || name == QLatin1String("sbin")
        || name == QLatin1String("libexec") || name == QLatin1String("games");
}

} // namespace

std::optional<qint32> ProcessOwnership::owner(qint32 pid, const QHash<qint32, qint32>& parents,
                                              const QSet<qint32>& applications, const QHash<qint32, QString>& paths)
{
    QSet<qint32> visited;
    qint32 current = pid;
    for (int step = 0; step < longestWalk; ++step) {
        if (current < 2 || visited.contains(current))
            return std::nullopt;
        visited.insert(current);
        if (applications.contains(current)) {
            if (current == pid)
                return pid;
            const auto ownPath = paths.constFind(pid);
            const auto applicationPath = paths.constFind(current);
            if (ownPath == paths.cend() || applicationPath == paths.cend())
                return std::nullopt;
            const std::optional<QString> folder = installFolder(*applicationPath);
            if (folder && ownPath->startsWith(*folder))
                return current;
            return std::nullopt;
        }
        const auto parent = parents.constFind(current);
        if (parent == parents.cend())
            return std::nullopt;
        current = *parent;
    }
    return std::nullopt;
}

std::optional<QString> ProcessOwnership::installFolder(const QString& executablePath)
{
    if (const qsizetype bundle = executablePath.indexOf(QLatin1String(".app/")); bundle >= 0)
        return executablePath.left(bundle) + QStringLiteral(".app/");
    if (!QDir::isAbsolutePath(executablePath))
        return std::nullopt;
    const QString folder = QFileInfo(executablePath).path();
    if (folder == QLatin1String("/") || holdsManyPrograms(folder))
        return std::nullopt;
    return folder + u'/';
}

} // namespace Core
