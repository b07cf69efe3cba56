#pragma once

#include <QMainWindow>

class QToolBar;

namespace UI {

class MainDetailView;
class MainSidebarView;
class SidebarSplitView;

// The main window: the page sidebar and the page, with the sidebar toggle
// first in the toolbar and the page's own toolbar items after it. The
// window's title is the page's, followed by the page's own window title as
// its subtitle ("Applications — 80 apps").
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
    void showTitle();

    SidebarSplitView* m_split;
    MainDetailView* m_detail;
    QToolBar* m_toolbar;
    QMetaObject::Connection m_subtitle;
};

} // namespace UI
