#pragma once

#include "Features/Input/Mouse/MouseSettingsModel.h"
#include "Features/Input/UI/InputPaneParts.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

class QCheckBox;

namespace UI {
class AppListEditor;
class SettingsPicker;
}

namespace Features::Input {

class InputWayOutSection;

// The Mouse pane: scrolling, the pointer, the buttons, the button shortcuts
// and the way out, over a model of its own.
class MouseSettingsView : public QWidget {
    Q_OBJECT
public:
    struct Availability {
        bool acceleration = true;
        bool fingerCounts = true;
    };

    MouseSettingsView(MouseSettingsModel::Surroundings model, InputPaneParts parts, Availability availability,
                      const UI::ShortcutRecorderMaker& recorder, QWidget* parent = nullptr);

    MouseSettingsModel& model() { return *m_model; }
    InputWayOutSection& wayOut() { return *m_wayOut; }

private:
    void refresh();

    MouseSettingsModel* m_model;
    InputPaneParts m_parts;
    QCheckBox* m_invert = nullptr;
    QCheckBox* m_linear = nullptr;
    QWidget* m_linesRow = nullptr;
    UI::SettingsPicker* m_lines = nullptr;
    QCheckBox* m_smooth = nullptr;
    QCheckBox* m_acceleration = nullptr;
    QCheckBox* m_sideButtons = nullptr;
    UI::AppListEditor* m_excluded = nullptr;
    QCheckBox* m_middleClick = nullptr;
    QCheckBox* m_clickFilter = nullptr;
    QWidget* m_filterRow = nullptr;
    UI::SettingsPicker* m_filterTime = nullptr;
    QCheckBox* m_shortcuts = nullptr;
    InputWayOutSection* m_wayOut = nullptr;
};

} // namespace Features::Input
