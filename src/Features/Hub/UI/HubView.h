#pragma once

#include "Features/Hub/HubTile.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace UI {
class PanelButton;
}

namespace Features::Hub {

class HubModel;
class HubTileButton;

// What the hub panel shows of its model: the search with the Favourites/All
// switch and the options menu, one page of fifteen tiles (the same fifteen
// buttons re-bound as the results change), the empty states, and the footer
// with its hint or the selected tile's problem and fix, and the pager.
class HubView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const HubTile&)> open;
        std::function<void(const HubTile&)> fix;
        std::function<void()> customise;
    };

    static constexpr int panelWidth = 600;
    static constexpr int panelHeight = 422;

    HubView(HubModel& model, Actions actions, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    // The tiles showing now, in page order.
    QList<HubTileButton*> shownTiles() const;
    bool isShowingEmptyState() const;
    QString emptyTitle() const;
    QString footerText() const;
    UI::PanelButton* fixButton() const { return m_fix; }
    bool isPagerShown() const;
    QList<QAbstractButton*> pageDots() const { return m_dots; }
    QAbstractButton* previousPage() const { return m_previous; }
    QAbstractButton* nextPage() const { return m_next; }

private:
    QWidget* makeHeader();
    QWidget* makeGrid();
    QWidget* makeEmptyState();
    QWidget* makeFooter();
    void refresh();
    void refreshFooter();
    void refreshPager();

    HubModel& m_model;
    Actions m_actions;
    int m_focusToken = -1;
    QLineEdit* m_search = nullptr;
    QAbstractButton* m_favouritesScope = nullptr;
    QAbstractButton* m_allScope = nullptr;
    QStackedWidget* m_body = nullptr;
    QList<HubTileButton*> m_tiles;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyDetail = nullptr;
    QLabel* m_footer = nullptr;
    UI::PanelButton* m_fix = nullptr;
    QWidget* m_pager = nullptr;
    QHBoxLayout* m_dotsLayout = nullptr;
    QList<QAbstractButton*> m_dots;
    QAbstractButton* m_previous = nullptr;
    QAbstractButton* m_next = nullptr;
};

} // namespace Features::Hub
