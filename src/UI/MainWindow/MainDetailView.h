#pragma once

#include "Shell/MainWindow/MainDestination.h"
#include "Shell/MainWindow/MainPage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Shell {
class MainWindowNavigation;
}

namespace UI {

// Shows the page of the selected destination, built afresh each time it is
// shown, so a page's own view state starts over.
class MainDetailView : public QWidget {
    Q_OBJECT
public:
    using PageFactory = std::function<Shell::MainPage(Shell::MainDestination)>;

    // `pages` builds a destination's page; an empty page shows its title.
    MainDetailView(Shell::MainWindowNavigation& navigation, PageFactory pages, QWidget* parent = nullptr);

    QWidget* currentPage() const { return m_page.view; }
    // A closed window keeps no page, so what its pages held can go; the
    // selected destination's page is built again when shown.
    void dropPage();
    void showSelectedPage();
    const QList<QWidget*>& toolbarItems() const { return m_page.toolbarItems; }
    QString title() const;

signals:
    void pageChanged();

private:
    void showPage(Shell::MainDestination destination);
    void removePage();

    Shell::MainWindowNavigation& m_navigation;
    PageFactory m_pages;
    QVBoxLayout* m_layout;
    Shell::MainPage m_page;
};

} // namespace UI
