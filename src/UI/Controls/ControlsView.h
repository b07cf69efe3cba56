#pragma once

#include "Shell/Controls/ControlCatalogueModel.h"
#include "UI/Controls/ControlsViewHooks.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace UI {

class ControlGroupCard;

// Every switch, a card per group with a header that collapses it and counts
// what is on, and a sentence under them. In the settings window it scrolls
// by itself; `embedded` in the panel's Controls section it does not, and
// sits closer. The list is built again after each toggle made in it;
// collapsed groups are kept for as long as the view lives. GUI thread only.
class ControlsView : public QWidget {
    Q_OBJECT
public:
    ControlsView(Shell::ControlCatalogueModel::Build build, bool embedded, ControlsViewHooks hooks,
                 QWidget* parent = nullptr);

    Shell::ControlCatalogueModel& model() { return *m_model; }
    const QList<ControlGroupCard*>& cards() const { return m_cards; }
    QLabel* summary() const { return m_summary; }
    bool isCollapsed(const QString& groupId) const { return m_collapsed.contains(groupId); }
    void toggleCollapsed(const QString& groupId);

private:
    void showList();
    // What a row shows besides its state, for every switch and card: while it
    // is the same the rows are kept and only read again.
    QStringList layoutOf(const QList<Shell::ControlGroup>& groups) const;
    void showStates();

    ControlsViewHooks m_hooks;
    Shell::ControlCatalogueModel* m_model;
    QSet<QString> m_collapsed;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_list = nullptr;
    QList<ControlGroupCard*> m_cards;
    QLabel* m_summary = nullptr;
    QStringList m_layout;
};

} // namespace UI
