#pragma once

#include "Features/Uninstaller/UI/AppsListView.h"

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace UI {
class RefreshToolbarButton;
}

namespace Features::Uninstaller {

// The Applications page: the Apps tab and the Updates tab, with the
// toolbar's tab switch, the autostart folder and Refresh.
class ApplicationsQuarnView : public QWidget {
public:
    enum class Tab { apps, updates };

    ApplicationsQuarnView(AppsListView::Environment environment, std::function<void()> openAutostartFolder,
        QWidget* parent = nullptr);

    static QString title(Tab tab);

    void showTab(Tab tab);
    Tab tab() const;
    // The Apps tab came on screen.
    void start();
    AppsListView* apps() const { return m_apps; }
    QList<QWidget*> toolbarItems() const;

private:
    void updateLoading();

    AppsListView::Environment m_environment;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    AppsListView* m_apps = nullptr;
    QPushButton* m_autostart = nullptr;
    UI::RefreshToolbarButton* m_refresh = nullptr;
};

} // namespace Features::Uninstaller
