#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Shell {
class MainWindowNavigation;
}

namespace UI {

// The settings pane the sidebar's settings button opens for a page, and the
// name it gives that pane in its help.
struct SidebarSettingsTarget {
    QString pane;
    QString label;
};

// The list of pages in collapsible groups, with the settings button at its foot.
class MainSidebarView : public QWidget {
    Q_OBJECT
public:
    using SettingsOpener = std::function<void(const std::optional<QString>& pane)>;

    MainSidebarView(Shell::MainWindowNavigation& navigation, SettingsOpener openSettings, QWidget* parent = nullptr);

    static std::optional<SidebarSettingsTarget> settingsTarget(Shell::MainDestination destination);
    static QString settingsHelp(Shell::MainDestination destination);

    QTreeWidget* list() const { return m_list; }
    QToolButton* settingsButton() const { return m_settingsButton; }
    QTreeWidgetItem* itemFor(Shell::MainDestination destination) const;
    QTreeWidgetItem* groupItem(const QString& title) const;

private:
    void buildGroups();
    void syncSelection();
    void syncExpansion();
    void openSettings();

    Shell::MainWindowNavigation& m_navigation;
    SettingsOpener m_openSettings;
    QTreeWidget* m_list;
    QToolButton* m_settingsButton;
    bool m_syncing = false;
};

} // namespace UI
