#pragma once

#include <QMainWindow>

class QToolBar;

namespace UI {

class MainDetailView;
class MainSidebarView;
class SidebarSplitView;

// The main window: the page sidebar and the page, with the sidebar toggle
// first in the toolbar and the page's own toolbar items after it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(MainSidebarView* sidebar, MainDetailView* detail, QWidget* parent = nullptr);

    SidebarSplitView* split() const { return m_split; }
    QToolBar* toolbar() const { return m_toolbar; }

signals:
    void willClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPageToolbar();

    SidebarSplitView* m_split;
    MainDetailView* m_detail;
    QToolBar* m_toolbar;
};

} // namespace UI
