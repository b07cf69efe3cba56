#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace Core {

// Which running application a process belongs to, so that the helpers an
// application started from its own install folder list under it.
class ProcessOwnership {
public:
    // Walks from the process up its parents to the first application (the
    // process itself and at most 15 ancestors, never pids 0 and 1, never
    // round a loop): the process owns itself; an ancestor owns it when the
    // process's executable lies inside the ancestor's install folder;
    // otherwise, or at any other end of the walk, nothing.
    static std::optional<qint32> owner(qint32 pid, const QHash<qint32, qint32>& parents,
                                       const QSet<qint32>& applications, const QHash<qint32, QString>& paths);

    // The folder an application's executable was installed with, followed
    // by "/": the bundle for one inside a ".app" folder; else the
    // executable's own folder, unless that folder holds many programs'
    // executables (bin, sbin, libexec, games), where nothing is the
    // application's alone.
    static std::optional<QString> installFolder(const QString& executablePath);

    static constexpr int longestWalk = 16;
};

} // namespace Core
