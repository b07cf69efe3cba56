#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Core {
class SettingsRules;
}

namespace Features::WaterReminder {

// The "Water reminder" pane: the switch, the interval, the daily hours in
// whole hours, waiting for a focus break and a preview. Each choice is
// stored as it changes; the scheduler is told of the switch and the plan.
// Nothing is disabled while the reminder is off.
class WaterReminderSettingsSection : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> enabledChanged = {};
        std::function<void()> planChanged = {};
        std::function<void()> showNow = {};
    };

    WaterReminderSettingsSection(Core::SettingsRules& rules, Hooks hooks, QWidget* parent = nullptr);

    QCheckBox* enabledSwitch() const { return m_enabled; }
    QComboBox* intervalPicker() const { return m_interval; }
    QComboBox* startPicker() const { return m_start; }
    QComboBox* endPicker() const { return m_end; }
    QPushButton* showNowButton() const { return m_showNow; }
    QLabel* footer() const { return m_footer; }

    static QStringList labels();

private:
    void refreshFooter();

    Core::SettingsRules& m_rules;
    Hooks m_hooks;
    QCheckBox* m_enabled;
    QComboBox* m_interval;
    QComboBox* m_start;
    QComboBox* m_end;
    QCheckBox* m_waits;
    QPushButton* m_showNow;
    QLabel* m_footer;
};

} // namespace Features::WaterReminder
