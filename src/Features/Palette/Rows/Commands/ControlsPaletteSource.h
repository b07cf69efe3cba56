#pragma once

#include "Shell/Controls/ControlGroup.h"
#include "Shell/Palette/PaletteSource.h"

#include <QList>

#include <functional>

namespace Features::Palette {

// The settings panes a switch's requirement is met in: their titles and
// opening one.
struct ControlFixPanes {
    std::function<QString(Shell::SettingsPane)> title = {};
    std::function<void(Shell::SettingsPane)> open = {};
};

// A row for every switch the palette offers, at each opening, found only by
// typing. Return flips the switch as it is then, not as the row read it:
// a switch changed since the palette opened is not put back. A switch that
// cannot be switched on says what Return does instead: open the settings
// pane that meets its requirement, where one does (a shortcut's field), or
// nothing.
class ControlsPaletteSource : public Shell::PaletteSource {
public:
    using Groups = std::function<QList<Shell::ControlGroup>()>;
    using Panes = ControlFixPanes;

    explicit ControlsPaletteSource(Groups groups, Panes panes = {});

    Rows rows(const Shell::PaletteOpening& opening) override;

    static Shell::Action row(const Shell::ControlGroup& group, const Shell::Control& control, const Panes& panes = {});

private:
    Groups m_groups;
    Panes m_panes;
};

} // namespace Features::Palette
