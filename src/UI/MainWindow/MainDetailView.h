#pragma once

#include "UI/MainWindow/MainDestination.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class MainWindowNavigation;
class QVBoxLayout;

// One page of the main window: its view and the items it puts in the
// window's toolbar.
struct MainPage {
    QWidget* view = nullptr;
    QList<QWidget*> toolbarItems;
};

// Shows the page of the selected destination, built afresh each time it is
// shown, so a page's own view state starts over.
class MainDetailView : public QWidget {
    Q_OBJECT
public:
    using PageFactory = std::function<MainPage(MainDestination)>;

    explicit MainDetailView(MainWindowNavigation& navigation, QWidget* parent = nullptr);

    // Features register their page; a page not registered shows its title.
    void setPageFactory(MainDestination destination, PageFactory factory);

    QWidget* currentPage() const { return m_page.view; }
    const QList<QWidget*>& toolbarItems() const { return m_page.toolbarItems; }
    QString title() const;

signals:
    void pageChanged();

private:
    void showPage(MainDestination destination);

    MainWindowNavigation& m_navigation;
    QVBoxLayout* m_layout;
    QHash<MainDestination, PageFactory> m_factories;
    MainPage m_page;
};
