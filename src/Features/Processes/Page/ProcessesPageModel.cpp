#include "Features/Processes/Page/ProcessesPageModel.h"

#include "Features/Processes/ProcessTree.h"
#include "Features/Processes/ProcessTreeQuit.h"

#include <algorithm>
#include <numeric>

namespace Features::Processes {

QString ProcessesPageModel::scopeText(Scope scope)
{
    switch (scope) {
    case Scope::applications:
        return QStringLiteral("Apps");
    case Scope::mine:
        return QStringLiteral("Mine");
    case Scope::all:
        return QStringLiteral("All");
    }
    return {};
}

std::optional<ProcessesPageModel::Scope> ProcessesPageModel::scopeFrom(const QString& text)
{
    for (Scope scope : {Scope::applications, Scope::mine, Scope::all})
        if (scopeText(scope) == text)
            return scope;
    return std::nullopt;
}

void ProcessesPageModel::setShowsTree(bool shows, const QList<RunningProcess>& all)
{
    if (shows && !m_showsTree && !m_hasSeededExpansion) {
        m_hasSeededExpansion = true;
        m_expanded = ProcessTree::defaultExpansion(all);
    }
    m_showsTree = shows;
}

void ProcessesPageModel::toggleExpansion(const ProcessTreeRow& row, bool wholeBranch, const QList<RunningProcess>& all)
{
    QSet<qint32> ids = wholeBranch ? ProcessTree::descendants(row.process.id, all) : QSet<qint32>{};
    ids.insert(row.process.id);
    if (row.isExpanded)
        m_expanded.subtract(ids);
    else
        m_expanded.unite(ids);
}

QList<RunningProcess> ProcessesPageModel::filtered(const QList<RunningProcess>& all) const
{
    QList<RunningProcess> kept;
    for (const RunningProcess& process : all) {
        if ((scope == Scope::applications && !process.isApplication) || (scope == Scope::mine && !process.isOwnedByUser))
            continue;
        if (!search.isEmpty() && !process.name.contains(search, Qt::CaseInsensitive))
            continue;
        kept.append(process);
    }
    return kept;
}

QList<RunningProcess> ProcessesPageModel::sorted(const QList<RunningProcess>& processes) const
{
    // Indices are sorted, not the records, which are large to move.
    QList<qsizetype> order(processes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, &processes](qsizetype a, qsizetype b) {
        for (const SortKey& key : sortOrder) {
            const int comparison = ProcessColumns::compare(processes[a], processes[b], key.column);
            if (comparison != 0)
                return key.descending ? comparison > 0 : comparison < 0;
        }
        return false;
    });
    QList<RunningProcess> result;
    result.reserve(processes.size());
    for (qsizetype index : order)
        result.append(processes[index]);
    return result;
}

QList<ProcessTreeRow> ProcessesPageModel::rows(const QList<RunningProcess>& all) const
{
    const QList<RunningProcess> shown = filtered(all);
    if (m_showsTree)
        return ProcessTree::rows(shown, m_expanded, [this](const QList<RunningProcess>& list) { return sorted(list); });
    QList<ProcessTreeRow> flat;
    for (const RunningProcess& process : sorted(shown))
        flat.append({process, 0, false, false});
    return flat;
}

std::optional<RunningProcess> ProcessesPageModel::selected(const QList<RunningProcess>& all) const
{
    if (!selection)
        return std::nullopt;
    for (const RunningProcess& process : all)
        if (process.id == *selection)
            return process;
    return std::nullopt;
}

QString ProcessesPageModel::subtitle(qsizetype shown, qsizetype total)
{
    if (total == 0)
        return QStringLiteral("Reading processes");
    return QStringLiteral("%1 of %2").arg(shown).arg(total);
}

QString ProcessesPageModel::forceQuitTitle(const QString& name)
{
    return QStringLiteral("Force quit ") + name + u'?';
}

QString ProcessesPageModel::forceQuitMessage()
{
    return QStringLiteral("It is stopped immediately and anything unsaved is lost. Quit asks it to close first.");
}

QString ProcessesPageModel::treeQuitTitle(const QString& name)
{
    return QStringLiteral("Quit ") + name + QStringLiteral(" and its children?");
}

QString ProcessesPageModel::treeQuitMessage(const QList<RunningProcess>& plan, const QString& name)
{
    return ProcessTreeQuit::confirmation(plan, name)
        + QStringLiteral(" Each is asked to stop, not forced, and processes of other users and Tessary itself are left alone.");
}

QString ProcessesPageModel::treeQuitButton(const QList<RunningProcess>& plan)
{
    return QStringLiteral("Quit ") + QString::number(plan.size());
}

} // namespace Features::Processes
