#pragma once

#include "Features/Input/Keys/KeyboardInputSettingsModel.h"
#include "Features/Input/UI/InputPaneParts.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace UI {
class AppListEditor;
class SettingsPicker;
}

namespace Features::Input {

class InputWayOutSection;

// The Keyboard pane's sections of the keyboard changes: key debounce, the
// super key, quit and close protection, the file manager's cut and paste,
// then the way out. Owns its own model.
class KeyboardInputSettingsSections : public QWidget {
    Q_OBJECT
public:
    KeyboardInputSettingsSections(KeyboardInputSettingsModel::Surroundings model, InputPaneParts parts,
                                  QWidget* parent = nullptr);

    KeyboardInputSettingsModel& model() { return *m_model; }
    InputWayOutSection& wayOut() { return *m_wayOut; }

private:
    void refresh();

    KeyboardInputSettingsModel* m_model;
    InputPaneParts m_parts;
    QCheckBox* m_debounce = nullptr;
    QWidget* m_debounceOptions = nullptr;
    UI::SettingsPicker* m_debounceTime = nullptr;
    QLineEdit* m_debounceKeys = nullptr;
    QCheckBox* m_superKey = nullptr;
    QWidget* m_superOptions = nullptr;
    UI::SettingsPicker* m_superSource = nullptr;
    UI::SettingsPicker* m_superModifiers = nullptr;
    QCheckBox* m_superEscape = nullptr;
    QCheckBox* m_quit = nullptr;
    QWidget* m_quitOptions = nullptr;
    UI::SettingsPicker* m_quitMode = nullptr;
    QWidget* m_holdRow = nullptr;
    UI::SettingsPicker* m_holdTime = nullptr;
    QCheckBox* m_quitClose = nullptr;
    UI::SettingsPicker* m_quitListed = nullptr;
    UI::AppListEditor* m_quitApps = nullptr;
    InputWayOutSection* m_wayOut = nullptr;
};

} // namespace Features::Input
