#include "Features/Palette/Rows/Commands/ControlsPaletteSource.h"

namespace Features::Palette {

ControlsPaletteSource::ControlsPaletteSource(Groups groups)
    : m_groups(std::move(groups))
{
}

Shell::PaletteSource::Rows ControlsPaletteSource::rows(const Shell::PaletteOpening&)
{
    Rows rows;
    for (const Shell::ControlGroup& group : m_groups()) {
        for (const Shell::Control& control : group.controls) {
            if (control.inPalette && !control.controlsViewOnly)
                rows.append(row(group, control));
        }
    }
    return rows;
}

Shell::Action ControlsPaletteSource::row(const Shell::ControlGroup& group, const Shell::Control& control)
{
    const bool on = control.isOn();
    return Shell::ActionFields{
        .id = Shell::Control::paletteRowID(control.id),
        .title = control.title,
        .symbol = control.symbol,
        .group = QStringLiteral("Controls"),
        .run = [isOn = control.isOn, setOn = control.setOn] { setOn(!isOn()); },
        .subtitle = on ? QStringLiteral("On. Return turns it off") : QStringLiteral("Off. Return turns it on"),
        .keywords = {group.title, QStringLiteral("toggle"), QStringLiteral("switch"), QStringLiteral("enable"),
                     QStringLiteral("disable"), QStringLiteral("turn on"), QStringLiteral("turn off")},
        .requirement = control.requirement,
        .isSearchOnly = true,
    };
}

} // namespace Features::Palette
