#include "UI/MainWindow/MainWindow.h"

#include "UI/Kit/SidebarSplitView.h"
#include "UI/Kit/WheelScrollsPage.h"
#include "UI/MainWindow/MainDetailView.h"
#include "UI/MainWindow/MainSidebarView.h"

#include <QCloseEvent>
#include <QToolBar>

namespace UI {

MainWindow::MainWindow(MainSidebarView* sidebar, MainDetailView* detail, QWidget* parent)
    : QMainWindow(parent)
    , m_split(new SidebarSplitView(sidebar, detail, {200, 260}, true))
    , m_detail(detail)
    , m_toolbar(new QToolBar(QStringLiteral("Toolbar"), this))
{
    setCentralWidget(m_split);
    new WheelScrollsPage(this);
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    addAction(m_split->toggleSidebarAction());
    connect(detail, &MainDetailView::pageChanged, this, &MainWindow::showPageToolbar);
    showPageToolbar();
}

void MainWindow::showPageToolbar()
{
    // The page's items change with the page; the toggle and its separator
    // always lead.
    m_toolbar->clear();
    m_toolbar->addAction(m_split->toggleSidebarAction());
    m_toolbar->addSeparator();
    for (QWidget* item : m_detail->toolbarItems())
        m_toolbar->addWidget(item);
    disconnect(m_subtitle);
    if (QWidget* page = m_detail->currentPage())
        m_subtitle = connect(page, &QWidget::windowTitleChanged, this, &MainWindow::showTitle);
    showTitle();
}

void MainWindow::showTitle()
{
    const QWidget* page = m_detail->currentPage();
    const QString subtitle = page ? page->windowTitle() : QString();
    setWindowTitle(subtitle.isEmpty() ? m_detail->title() : m_detail->title() + QStringLiteral(" \u2014 ") + subtitle);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit willClose();
}

} // namespace UI
