#include "Features/Palette/Rows/Commands/ControlsPaletteSource.h"

namespace Features::Palette {

ControlsPaletteSource::ControlsPaletteSource(Groups groups, Panes panes)
    : m_groups(std::move(groups))
    , m_panes(std::move(panes))
{
}

Shell::PaletteSource::Rows ControlsPaletteSource::rows(const Shell::PaletteOpening&)
{
    Rows rows;
    for (const Shell::ControlGroup& group : m_groups()) {
        for (const Shell::Control& control : group.controls) {
            if (control.inPalette && !control.controlsViewOnly)
                rows.append(row(group, control, m_panes));
        }
    }
    return rows;
}

Shell::Action ControlsPaletteSource::row(const Shell::ControlGroup& group, const Shell::Control& control,
                                         const Panes& panes)
{
    const bool on = control.isOn();
    // Off with a requirement, Return cannot switch it on: it opens the pane
    // that meets the requirement, where there is one.
    const bool blocked = !on && control.requirement;
    const QString paneTitle = blocked && control.fixPane && panes.title ? panes.title(*control.fixPane) : QString();
    const bool fixable = !paneTitle.isEmpty() && panes.open;
    QString subtitle = on ? QStringLiteral("On. Return turns it off") : QStringLiteral("Off. Return turns it on");
    if (fixable)
        subtitle = QStringLiteral("Off. Return opens %1 settings").arg(paneTitle);
    else if (blocked)
        subtitle = QStringLiteral("Off");
    return Shell::ActionFields{
        .id = Shell::Control::paletteRowID(control.id),
        .title = control.title,
        .symbol = control.symbol,
        .group = QStringLiteral("Controls"),
        .run = [isOn = control.isOn, setOn = control.setOn] { setOn(!isOn()); },
        .subtitle = subtitle,
        .keywords = {group.title, QStringLiteral("toggle"), QStringLiteral("switch"), QStringLiteral("enable"),
                     QStringLiteral("disable"), QStringLiteral("turn on"), QStringLiteral("turn off")},
        .requirement = control.requirement,
        .meetRequirement = fixable ? std::function<void()>([open = panes.open, pane = *control.fixPane] { open(pane); })
                                   : std::function<void()>(),
        .isSearchOnly = true,
    };
}

} // namespace Features::Palette
