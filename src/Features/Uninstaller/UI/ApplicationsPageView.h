#pragma once

#include "Features/Uninstaller/UI/AppsListView.h"
#include "Shell/MainWindow/MainWindowNavigation.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace UI {
class RefreshToolbarButton;
}

namespace Features::Uninstaller {

class AppUpdatesTab;

// The Applications page: the Apps tab and the Updates tab. The window's
// toolbar gets the tab switch, which follows the navigation's tab, and the
// Apps tab's search, order, autostart folder and Refresh; the page's window
// title is the shown tab's subtitle.
class ApplicationsPageView : public QWidget {
public:
    using Tab = Shell::ApplicationsTab;

    ApplicationsPageView(AppsListView::Environment environment, std::function<void()> openAutostartFolder,
        AppUpdatesTab& updates, Shell::MainWindowNavigation& navigation, QWidget* parent = nullptr);

    QString title(Tab tab) const;

    Tab tab() const { return m_tab; }
    // The Apps tab came on screen.
    void start();
    AppsListView* apps() const { return m_apps; }
    QList<QWidget*> toolbarItems() const;
    QTabBar* tabs() const { return m_tabs; }
    QLineEdit* searchField() const { return m_search; }
    QComboBox* orderPicker() const { return m_order; }
    QWidget* updatesView() const;

private:
    void showTab(Tab tab);
    void showUpdatesView();
    void showSubtitle();
    void updateLoading();
    QWidget* makeAppsTools(std::function<void()> openAutostartFolder);

    AppsListView::Environment m_environment;
    AppUpdatesTab& m_updates;
    Shell::MainWindowNavigation& m_navigation;
    Tab m_tab = Tab::apps;
    bool m_showsCheckerView = false;
    QStackedWidget* m_stack = nullptr;
    AppsListView* m_apps = nullptr;
    // The window's toolbar owns these once the page is shown.
    QPointer<QTabBar> m_tabs;
    QPointer<QWidget> m_appsTools;
    QPointer<QLineEdit> m_search;
    QPointer<QComboBox> m_order;
    QPointer<UI::RefreshToolbarButton> m_refresh;
};

} // namespace Features::Uninstaller
