#pragma once

#include "Shell/Controls/Control.h"
#include "UI/Controls/ControlsViewHooks.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace UI {

class ControlSymbolPlate;
class PanelButton;

// One switch: its icon, title, summary, what stops it with the button that
// fixes it, and its toggle, which cannot switch on a switch that has a
// requirement but can always switch one off.
class ControlRowView : public QWidget {
    Q_OBJECT
public:
    ControlRowView(const Shell::Control& control, const ControlsViewHooks& hooks,
                   std::function<void(const QString& id, bool on)> set, QWidget* parent = nullptr);

    QCheckBox* toggle() const { return m_toggle; }
    // The switch's state read again, where nothing else of the row changed.
    void showState(bool on, bool canSwitchOn);
    // Present while a pane fixes the requirement.
    PanelButton* setButton() const { return m_setButton; }
    PanelButton* openButton() const { return m_openButton; }

private:
    QWidget* texts(const Shell::Control& control, const ControlsViewHooks& hooks);
    QWidget* requirementLine(const Shell::Control& control, const ControlsViewHooks& hooks);

    ControlSymbolPlate* m_symbol = nullptr;
    QCheckBox* m_toggle = nullptr;
    PanelButton* m_setButton = nullptr;
    PanelButton* m_openButton = nullptr;
};

} // namespace UI
