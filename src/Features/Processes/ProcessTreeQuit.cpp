#include "Features/Processes/ProcessTreeQuit.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Features::Processes {

namespace {

struct QuitWalk {
    const QHash<qint32, QList<const RunningProcess*>>& children;
    qint32 ownPid;
    QSet<qint32> visited;
    QList<RunningProcess> plan;

    void visit(const RunningProcess& process)
    {
        if (visited.contains(process.id) || process.id == ownPid) {
            visited.insert(process.id);
            return;
        }
        visited.insert(process.id);
        QList<const RunningProcess*> group = children.value(process.id);
        std::stable_sort(group.begin(), group.end(),
                         [](const RunningProcess* a, const RunningProcess* b) { return a->id < b->id; });
        for (const RunningProcess* child : group)
            visit(*child);
        if (process.isOwnedByUser)
            plan.append(process);
    }
};

} // namespace

QList<RunningProcess> ProcessTreeQuit::plan(const RunningProcess& root, const QList<RunningProcess>& processes,
                                            qint32 ownPid)
{
    if (!root.isOwnedByUser || root.id == ownPid)
        return {};
    QHash<qint32, QList<const RunningProcess*>> children;
    for (const RunningProcess& process : processes)
        if (process.parentPID != process.id)
            children[process.parentPID].append(&process);
    QuitWalk walk{children, ownPid, {}, {}};
    walk.visit(root);
    return walk.plan;
}

QString ProcessTreeQuit::confirmation(const QList<RunningProcess>& plan, const QString& rootName)
{
    const qsizetype count = plan.size();
    if (count <= 1)
        return rootName + QStringLiteral(" has no children of its own, so only it is asked to quit.");
    if (count == 2)
        return rootName + QStringLiteral(" and 1 process it started are asked to quit, the child first.");
    return rootName + QStringLiteral(" and %1 processes it started are asked to quit, children first.").arg(count - 1);
}

} // namespace Features::Processes
