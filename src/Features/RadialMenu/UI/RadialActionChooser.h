#pragma once

#include "Features/RadialMenu/RadialActionChoices.h"
#include "Features/RadialMenu/RadialMenuModel.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace Features::RadialMenu {

// The sheet a wedge's palette row is picked in: a search over the rows a
// wedge can run, ranked as the palette ranks them, at most 80 listed. A
// click on a row picks it; Cancel or Escape picks nothing, and Return picks
// nothing either, so a typed search never runs into a choice.
class RadialActionChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr int side = 440;

    RadialActionChooser(const QList<Shell::Action>& catalogue, RadialMenuModel::IconLookup lookIcon,
                        QWidget* parent = nullptr);

    const std::optional<Shell::Action>& chosen() const { return m_chosen; }
    QLineEdit* searchField() const { return m_search; }
    QListWidget* list() const { return m_list; }
    // The rows listed now, in order.
    const QList<Shell::Action>& listed() const { return m_listed; }

private:
    void showResults();

    RadialActionChoices m_choices;
    RadialMenuModel::IconLookup m_lookIcon;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<Shell::Action> m_listed;
    std::optional<Shell::Action> m_chosen;
};

} // namespace Features::RadialMenu
