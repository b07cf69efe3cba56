#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace UI {
class PanelButton;
}

namespace Features::Timers {

class TimerRow;
class TimerService;

// The Timer section's countdowns: one row per countdown, oldest first, the
// presets and the entry field with its message, which stays until the
// next submit.
class CountdownsCard : public QWidget {
public:
    explicit CountdownsCard(TimerService& service, QWidget* parent = nullptr);

    void refresh();
    // The Add button's and Return's action.
    void addCustom();

private:
    TimerService& m_service;
    QLabel* m_hint;
    QVBoxLayout* m_rows;
    QHash<QUuid, TimerRow*> m_rowById;
    QList<QUuid> m_order;
    QLineEdit* m_entry;
    UI::PanelButton* m_add;
    QLabel* m_problem;
};

} // namespace Features::Timers
