#pragma once

#include "Features/WindowSwitcher/SwitcherState.h"
#include "Features/WindowSwitcher/UI/SwitcherTile.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;

namespace Features::WindowSwitcher {

// What the switcher's panel shows of one session: the typed filter, a grid
// of tiles (pictures or icons), or a line when nothing matches, and the key
// hints. It keeps no state of its own; `show` draws a session afresh.
class SwitcherView : public QWidget {
    Q_OBJECT
public:
    struct Model {
        SwitcherState state;
        QHash<QString, QImage> thumbnails;
        bool showsPreviews = false;
        double maxWidth = 800;
    };

    static constexpr double spacing = 8;
    static constexpr double padding = 16;

    explicit SwitcherView(QWidget* parent = nullptr);

    void show(const Model& model);

    std::function<void(const QString&)> onHover;
    std::function<void(const QString&)> onChoose;

    // The footer's hints for a filter that is or is not empty: each key with
    // what it does, and the line they make.
    static QStringList footerPairs(bool filterIsEmpty);
    static QString footer(bool filterIsEmpty);
    // The line shown when nothing matches.
    static QString nothingMatches(const QString& filter);

    QString headerText() const;
    QString footerText() const;
    QString emptyText() const;
    QList<SwitcherTile*> tiles() const { return m_tiles; }

    // Where the grid is scrolled to, or is on its way to.
    int scrollTarget() const;

private:
    // Scrolls just far enough to show the rows from `top` to `bottom`.
    void scrollTo(int top, int bottom);

    QLabel* m_filter;
    QLabel* m_selectedApp;
    QScrollArea* m_scroll;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QLabel* m_empty;
    QLabel* m_footer;
    QList<SwitcherTile*> m_tiles;
    QPropertyAnimation* m_scrolling;
    std::optional<QString> m_shownSelection;
    SwitcherTile::Paintings m_paintings;
};

} // namespace Features::WindowSwitcher
