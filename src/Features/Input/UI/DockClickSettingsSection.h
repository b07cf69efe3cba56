#pragma once

#include "Features/Input/Keys/KeyboardInputSettingsModel.h"

#include <QGroupBox>

class QCheckBox;

namespace UI {
class SettingsPicker;
}

namespace Features::Input {


// The Apps and Task Bar pane's section of task-bar clicks: the switch and,
// while it is on, what a click on the front app's button does. Owns its
// own model.
class DockClickSettingsSection : public QGroupBox {
    Q_OBJECT
public:
    explicit DockClickSettingsSection(KeyboardInputSettingsModel::Surroundings model, QWidget* parent = nullptr);

    KeyboardInputSettingsModel& model() { return *m_model; }
    QCheckBox* toggle() const { return m_dock; }
    UI::SettingsPicker* actionPicker() const { return m_action; }
    QWidget* actionRow() const { return m_actionRow; }

    // The words the settings search finds the section by.
    static QStringList labels();

private:
    void refresh();

    KeyboardInputSettingsModel* m_model;
    QCheckBox* m_dock = nullptr;
    QWidget* m_actionRow = nullptr;
    UI::SettingsPicker* m_action = nullptr;
};

} // namespace Features::Input
