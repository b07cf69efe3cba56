#pragma once

#include "Shell/Controls/Control.h"

#include <QAbstractButton>

#include <functional>

namespace Features::NotchHub {

// One chosen switch in the open pill: its symbol on a round plate (accent
// while on), its title and, when something stops it, that requirement. It
// reads the switch once per refresh and uses that reading throughout; a
// switch whose requirement is unmet can be switched off here but not on.
class NotchControlTile : public QAbstractButton {
    Q_OBJECT
public:
    NotchControlTile(Shell::Control control, std::function<void()> changed, QWidget* parent = nullptr);

    static bool isEnabledFor(const Shell::Control& control, bool isOn) { return !control.requirement || isOn; }

    const Shell::Control& control() const { return m_control; }
    bool readOn() const { return m_isOn; }
    // Reads the switch again.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {10, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shell::Control m_control;
    std::function<void()> m_changed;
    bool m_isOn = false;
};

} // namespace Features::NotchHub
