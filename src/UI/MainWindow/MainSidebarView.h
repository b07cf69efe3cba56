#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <QWidget>

#include <functional>
#include <optional>

class MainWindowNavigation;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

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

    MainSidebarView(MainWindowNavigation& navigation, SettingsOpener openSettings, QWidget* parent = nullptr);

    static std::optional<SidebarSettingsTarget> settingsTarget(MainDestination destination);
    static QString settingsHelp(MainDestination destination);

    QTreeWidget* list() const { return m_list; }
    QToolButton* settingsButton() const { return m_settingsButton; }
    QTreeWidgetItem* itemFor(MainDestination destination) const;
    QTreeWidgetItem* groupItem(const QString& title) const;

private:
    void buildGroups();
    void syncSelection();
    void syncExpansion();
    void openSettings();

    MainWindowNavigation& m_navigation;
    SettingsOpener m_openSettings;
    QTreeWidget* m_list;
    QToolButton* m_settingsButton;
    bool m_syncing = false;
};
