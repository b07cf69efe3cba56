#pragma once

#include "Features/Input/KeyboardInputSettingsModel.h"
#include "Features/Input/UI/InputPaneParts.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace Features::Input {

class AppListEditor;
class InputPanePicker;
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
    InputPanePicker* m_debounceTime = nullptr;
    QLineEdit* m_debounceKeys = nullptr;
    QCheckBox* m_superKey = nullptr;
    QWidget* m_superOptions = nullptr;
    InputPanePicker* m_superSource = nullptr;
    InputPanePicker* m_superModifiers = nullptr;
    QCheckBox* m_superEscape = nullptr;
    QCheckBox* m_quit = nullptr;
    QWidget* m_quitOptions = nullptr;
    InputPanePicker* m_quitMode = nullptr;
    QWidget* m_holdRow = nullptr;
    InputPanePicker* m_holdTime = nullptr;
    QCheckBox* m_quitClose = nullptr;
    InputPanePicker* m_quitListed = nullptr;
    AppListEditor* m_quitApps = nullptr;
    InputWayOutSection* m_wayOut = nullptr;
};

} // namespace Features::Input
