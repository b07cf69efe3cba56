#pragma once

#include "UI/Settings/SettingsGroup.h"

class QComboBox;

namespace Core {
class Defaults;
}

namespace Features::MenuBar {

// The Menu bar pane's "Click": what a click on the status icon opens. The
// status item reads the stored choice on every click, so saving is all.
class StatusItemClickSection : public UI::SettingsGroup {
    Q_OBJECT
public:
    explicit StatusItemClickSection(Core::Defaults& defaults, QWidget* parent = nullptr);

    QComboBox* picker() const { return m_picker; }

private:
    QComboBox* m_picker = nullptr;
};

} // namespace Features::MenuBar
