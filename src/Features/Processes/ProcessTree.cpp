#include "Features/Processes/ProcessTree.h"

#include <QHash>

namespace Features::Processes {

namespace {

bool isOwnParent(const RunningProcess& process)
{
    return process.parentPID == process.id;
}

// Children by parent id, in list order, for parents present in the list.
QHash<qint32, QList<RunningProcess>> childrenOfListed(const QList<RunningProcess>& processes,
                                                      const QSet<qint32>& ids, QList<RunningProcess>& topLevel)
{
    QHash<qint32, QList<RunningProcess>> children;
    for (const RunningProcess& process : processes) {
        if (!isOwnParent(process) && ids.contains(process.parentPID))
            children[process.parentPID].append(process);
        else
            topLevel.append(process);
    }
    return children;
}

QSet<qint32> reachableFrom(const QList<RunningProcess>& topLevel,
                           const QHash<qint32, QList<RunningProcess>>& children)
{
    QSet<qint32> reached;
    QList<qint32> stack;
    for (const RunningProcess& process : topLevel)
        stack.append(process.id);
    while (!stack.isEmpty()) {
        const qint32 id = stack.takeLast();
        if (reached.contains(id))
            continue;
        reached.insert(id);
        for (const RunningProcess& child : children.value(id))
            stack.append(child.id);
    }
    return reached;
}

struct OutlineWalk {
    const QHash<qint32, QList<RunningProcess>>& children;
    const QSet<qint32>& expanded;
    const ProcessTree::Ordering& order;
    QSet<qint32> visited;
    QList<ProcessTreeRow> rows;

    void visit(const RunningProcess& process, int depth)
    {
        if (visited.contains(process.id))
            return;
        visited.insert(process.id);
        const auto found = children.constFind(process.id);
        const bool hasChildren = found != children.cend() && !found->isEmpty();
        const bool isExpanded = expanded.contains(process.id);
        rows.append({process, depth, hasChildren, isExpanded});
        if (isExpanded && hasChildren)
            for (const RunningProcess& child : order(*found))
                visit(child, depth + 1);
    }
};

} // namespace

QList<ProcessTreeRow> ProcessTree::rows(const QList<RunningProcess>& processes, const QSet<qint32>& expanded,
                                        const Ordering& order)
{
    if (processes.isEmpty())
        return {};
    QSet<qint32> ids;
    for (const RunningProcess& process : processes)
        ids.insert(process.id);
    QList<RunningProcess> topLevel;
    const auto children = childrenOfListed(processes, ids, topLevel);
    const QSet<qint32> reachable = reachableFrom(topLevel, children);

    OutlineWalk walk{children, expanded, order, {}, {}};
    for (const RunningProcess& process : order(topLevel))
        walk.visit(process, 0);
    for (const RunningProcess& process : order(processes)) {
        if (reachable.contains(process.id) || walk.visited.contains(process.id))
            continue;
        walk.visited.insert(process.id);
        walk.rows.append({process, 0, false, false});
    }
    return walk.rows;
}

QSet<qint32> ProcessTree::descendants(qint32 pid, const QList<RunningProcess>& processes)
{
    QHash<qint32, QList<qint32>> children;
    for (const RunningProcess& process : processes)
        if (!isOwnParent(process))
            children[process.parentPID].append(process.id);
    QSet<qint32> result;
    QList<qint32> stack{pid};
    while (!stack.isEmpty()) {
        const qint32 id = stack.takeLast();
        for (qint32 child : children.value(id)) {
            if (result.contains(child))
                continue;
            result.insert(child);
            stack.append(child);
        }
    }
    return result;
}

QSet<qint32> ProcessTree::defaultExpansion(const QList<RunningProcess>& processes)
{
    QHash<qint32, const RunningProcess*> firstById;
    for (const RunningProcess& process : processes)
        if (!firstById.contains(process.id))
            firstById.insert(process.id, &process);
    const auto isTopLevel = [&firstById](qint32 id) {
        const RunningProcess* process = firstById.value(id);
        return process && (isOwnParent(*process) || !firstById.contains(process->parentPID));
    };
    QSet<qint32> expanded;
    for (const RunningProcess& process : processes)
        if (!isOwnParent(process) && firstById.contains(process.parentPID) && isTopLevel(process.parentPID))
            expanded.insert(process.parentPID);
    return expanded;
}

} // namespace Features::Processes
