#pragma once

#include "Features/QuickActions/QuickAction.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QMenu;

namespace UI {
class PanelSpinner;
}

namespace Shell {
class ColourPicking;
class TrashEmptying;
}

namespace Features::QuickActions {

class QuickActionService;

namespace quickActionsCard {
class Tile;
}

// The card the Controls list opens with: twelve tiles in six rows of two,
// the ten quick actions, picking a colour and emptying the Trash, under a
// title with a spinner while an action runs, and the last failure below.
// It keeps no state: the three services' published state is what it shows.
class QuickActionsCard : public QWidget {
    Q_OBJECT
public:
    // The Trash's tile asks before emptying and tells the outcome (the
    // Trash's own confirmation).
    QuickActionsCard(QuickActionService& service, Shell::ColourPicking& colours, Shell::TrashEmptying& trash,
                     QWidget* parent = nullptr);

    QList<QAbstractButton*> tiles() const;
    // The colour tile's context menu, filled as opening it would.
    void fillColourMenu(QMenu& menu);
    // The confirmation before an action that restarts the file manager; true
    // to go on. Replaceable for tests.
    std::function<bool(QuickAction action)> confirmRestart;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showState();
    void click(QuickAction action);

    QuickActionService& m_service;
    Shell::ColourPicking& m_colours;
    Shell::TrashEmptying& m_trash;
    QHash<QuickAction, quickActionsCard::Tile*> m_actionTiles;
    quickActionsCard::Tile* m_colourTile;
    quickActionsCard::Tile* m_trashTile;
    UI::PanelSpinner* m_spinner;
    QWidget* m_failure;
    QLabel* m_failureText;
};

} // namespace Features::QuickActions
