#pragma once

#include "Features/Environment/DevServerPortLook.h"
#include "UI/Panel/HoverRow.h"

#include <functional>

namespace Features::Environment {

// One listening port in the Dev Servers section: its number, who holds it,
// and on hover its buttons; the context menu repeats them.
class DevServerPortRow : public UI::HoverRow {
    Q_OBJECT
public:
    using Perform = std::function<void(DevServerPortLook::Action)>;

    DevServerPortRow(const DevServerPortLook& look, Perform perform, QWidget* parent = nullptr);

    const DevServerPortLook& look() const { return m_look; }

private:
    void showMenu(const QPoint& at);

    DevServerPortLook m_look;
    Perform m_perform;
};

} // namespace Features::Environment
