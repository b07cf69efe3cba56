#pragma once

#include "Features/Processes/ProcessTreeRow.h"

#include <QList>
#include <QSet>

#include <functional>

namespace Features::Processes {

// The flat process list as an outline by parent id. A process is a child of
// another when its parent id is that other's id and not its own.
class ProcessTree {
public:
    using Ordering = std::function<QList<RunningProcess>(const QList<RunningProcess>&)>;

    // Children of collapsed processes are left out; processes caught in a
    // cycle of parent ids, which no top-level process leads to, come last
    // and flat.
    static QList<ProcessTreeRow> rows(const QList<RunningProcess>& processes, const QSet<qint32>& expanded,
                                      const Ordering& order);
    // Every process below `pid`; the parent need not be listed.
    static QSet<qint32> descendants(qint32 pid, const QList<RunningProcess>& processes);
    // The top-level processes that have children, opened one level.
    static QSet<qint32> defaultExpansion(const QList<RunningProcess>& processes);
};

} // namespace Features::Processes
