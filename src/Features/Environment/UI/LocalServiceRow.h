#pragma once

#include "Features/Environment/LocalServiceLook.h"
#include "UI/Panel/HoverRow.h"

#include <functional>

namespace Features::Environment {

// One local service in the Dev Servers section: its dot, name and detail,
// and on hover its Start or Stop when brew runs it for the person.
class LocalServiceRow : public UI::HoverRow {
    Q_OBJECT
public:
    using Perform = std::function<void(BrewServicesReader::Command)>;

    LocalServiceRow(const LocalServiceLook& look, Perform perform, QWidget* parent = nullptr);

private:
    void showMenu(const QPoint& at);

    LocalServiceLook m_look;
    Perform m_perform;
};

} // namespace Features::Environment
