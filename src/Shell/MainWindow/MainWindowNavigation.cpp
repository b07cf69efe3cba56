#include "Shell/MainWindow/MainWindowNavigation.h"

#include <algorithm>

namespace Shell {

MainWindowNavigation::MainWindowNavigation(CollapsedGroupsStore store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
{
    const QStringList stored = m_store.load ? m_store.load() : QStringList();
    for (const QString& title : stored)
        m_collapsed.insert(title == QLatin1String("Disk") ? QStringLiteral("Storage") : title);
}

void MainWindowNavigation::setDestination(MainDestination destination)
{
    const QString group = MainDestinations::group(destination);
    if (m_collapsed.contains(group)) {
        QSet<QString> expanded = m_collapsed;
        expanded.remove(group);
        setCollapsed(expanded);
    }
    if (destination == m_destination)
        return;
    m_destination = destination;
    emit destinationChanged(destination);
}

void MainWindowNavigation::setApplicationsTab(ApplicationsTab tab)
{
    if (tab == m_applicationsTab)
        return;
    m_applicationsTab = tab;
    emit applicationsTabChanged(tab);
}

void MainWindowNavigation::setCollapsed(const QSet<QString>& collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    QStringList sorted(m_collapsed.begin(), m_collapsed.end());
    std::sort(sorted.begin(), sorted.end());
    if (m_store.save)
        m_store.save(sorted);
    emit collapsedChanged();
}

void MainWindowNavigation::setGroupCollapsed(const QString& group, bool collapsed)
{
    QSet<QString> groups = m_collapsed;
    if (collapsed)
        groups.insert(group);
    else
        groups.remove(group);
    setCollapsed(groups);
}

} // namespace Shell
