#pragma once

#include "Features/Environment/DevServerPortLook.h"
#include "UI/Panel/HoverRow.h"

#include <functional>

class QLabel;

namespace Features::Environment {

// One listening port in the Dev Servers section: its number, who holds it,
// and on hover its buttons; the context menu repeats them.
class DevServerPortRow : public UI::HoverRow {
    Q_OBJECT
public:
    // Given the row's look as it is when asked.
    using Perform = std::function<void(const DevServerPortLook&, DevServerPortLook::Action)>;

    DevServerPortRow(const DevServerPortLook& look, Perform perform, QWidget* parent = nullptr);

    const DevServerPortLook& look() const { return m_look; }
    // Takes a changed look in place when it keeps the same parts (only its
    // names differ); false when the row must be made again.
    bool take(const DevServerPortLook& look);

private:
    void showMenu(const QPoint& at);

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;

    DevServerPortLook m_look;
    Perform m_perform;
};

} // namespace Features::Environment
