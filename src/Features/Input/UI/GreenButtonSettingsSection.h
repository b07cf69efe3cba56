#pragma once

#include "Features/Input/KeyboardInputSettingsModel.h"

#include <QGroupBox>

class QCheckBox;

namespace Features::Input {

// The Windows pane's section of the maximise button: its switch, shown as
// stored but never changed here, since the window manager takes the
// button's clicks itself. Owns its own model.
class GreenButtonSettingsSection : public QGroupBox {
    Q_OBJECT
public:
    explicit GreenButtonSettingsSection(KeyboardInputSettingsModel::Surroundings model, QWidget* parent = nullptr);

    KeyboardInputSettingsModel& model() { return *m_model; }
    QCheckBox* toggle() const { return m_green; }

    // The words the settings search finds the section by.
    static QStringList labels();

private:
    KeyboardInputSettingsModel* m_model;
    QCheckBox* m_green = nullptr;
};

} // namespace Features::Input
