#pragma once

#include "Features/Processes/RunningProcess.h"

#include <QList>

namespace Features::Processes {

// Quitting a process with everything it started: children before their
// parents, only the person's own processes, never this application.
class ProcessTreeQuit {
public:
    // Empty for another user's root or this application's own process. A
    // process of another user is left out, but what it started is planned
    // when it is the person's.
    static QList<RunningProcess> plan(const RunningProcess& root, const QList<RunningProcess>& processes,
                                      qint32 ownPid);
    static QString confirmation(const QList<RunningProcess>& plan, const QString& rootName);
};

} // namespace Features::Processes
