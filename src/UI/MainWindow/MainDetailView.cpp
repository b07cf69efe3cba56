#include "UI/MainWindow/MainDetailView.h"

#include "Shell/MainWindow/MainWindowNavigation.h"
#include "UI/MainWindow/PagePlaceholderView.h"

#include <QVBoxLayout>

namespace UI {

MainDetailView::MainDetailView(Shell::MainWindowNavigation& navigation, PageFactory pages, QWidget* parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_pages(std::move(pages))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_navigation, &Shell::MainWindowNavigation::destinationChanged, this, &MainDetailView::showPage);
    showPage(m_navigation.destination());
}

QString MainDetailView::title() const
{
    return Shell::MainDestinations::title(m_navigation.destination());
}

void MainDetailView::removePage()
{
    if (m_page.view) {
        m_layout->removeWidget(m_page.view);
        m_page.view->hide();
        m_page.view->deleteLater();
    }
    m_page = Shell::MainPage{};
}

void MainDetailView::dropPage()
{
    if (!m_page.view)
        return;
    removePage();
    emit pageChanged();
}

void MainDetailView::showSelectedPage()
{
    if (!m_page.view)
        showPage(m_navigation.destination());
}

void MainDetailView::showPage(Shell::MainDestination destination)
{
    removePage();
    // The window's toolbar owns the old page's items and drops them.
    m_page = m_pages ? m_pages(destination) : Shell::MainPage{};
    if (!m_page.view)
        m_page.view = new PagePlaceholderView(destination);
    m_layout->addWidget(m_page.view);
    emit pageChanged();
}

} // namespace UI
