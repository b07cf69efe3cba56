#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace UI {
class ColourDot;
}

namespace Features::Servers {

struct Tunnel;
struct TunnelState;
struct TunnelRowLook;

// One tunnel on one line: its state's dot, its name, the detail line its
// state gives and an on/off switch that asks the service to flip it.
class TunnelRow : public QWidget {
    Q_OBJECT
public:
    TunnelRow(const Tunnel& tunnel, const TunnelState& state, bool compact, std::function<void()> onToggle,
              QWidget* parent = nullptr);

    bool isSwitchOn() const;
    void flipSwitch();

private:
    std::function<void()> m_onToggle;
    QLabel* m_detail = nullptr;
    QCheckBox* m_switch = nullptr;
};

} // namespace Features::Servers
