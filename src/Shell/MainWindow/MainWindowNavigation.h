#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

namespace Shell {

// The modes some pages open in; callers set them before showing the page.
enum class EnvironmentMode { tools, path, services };
enum class ApplicationsTab { apps, updates };

// What the main window's sidebar and detail share: the selected page, the
// collapsed sidebar groups (kept across runs), and the modes pages open in.
class MainWindowNavigation : public QObject {
    Q_OBJECT
public:
    // Where the collapsed groups are kept ("mainWindow.collapsedGroups").
    struct CollapsedGroupsStore {
        std::function<QStringList()> load;
        std::function<void(const QStringList&)> save;
    };

    explicit MainWindowNavigation(CollapsedGroupsStore store, QObject* parent = nullptr);

    MainDestination destination() const { return m_destination; }
    // Selecting a page always expands the group that holds it.
    void setDestination(MainDestination destination);

    const QSet<QString>& collapsed() const { return m_collapsed; }
    void setCollapsed(const QSet<QString>& collapsed);
    void setGroupCollapsed(const QString& group, bool collapsed);

    EnvironmentMode environmentMode() const { return m_environmentMode; }
    void setEnvironmentMode(EnvironmentMode mode) { m_environmentMode = mode; }
    ApplicationsTab applicationsTab() const { return m_applicationsTab; }
    // The Applications page's tab; a shown page follows a change.
    void setApplicationsTab(ApplicationsTab tab);

signals:
    void destinationChanged(MainDestination destination);
    void collapsedChanged();
    void applicationsTabChanged(ApplicationsTab tab);

private:
    CollapsedGroupsStore m_store;
    MainDestination m_destination = MainDestination::system;
    QSet<QString> m_collapsed;
    EnvironmentMode m_environmentMode = EnvironmentMode::tools;
    ApplicationsTab m_applicationsTab = ApplicationsTab::apps;
};

} // namespace Shell
