#include "Features/Palette/Rows/Commands/SettingsPanesPaletteSource.h"

#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"

namespace Features::Palette {

SettingsPanesPaletteSource::SettingsPanesPaletteSource(Window window)
    : m_window(std::move(window))
{
}

Shell::PaletteSource::Rows SettingsPanesPaletteSource::rows(const Shell::PaletteOpening&)
{
    const QList<Shell::Contributions::SettingsPane> panes = m_window.panes();
    QList<Shell::SettingsPane> built;
    for (const Shell::Contributions::SettingsPane& pane : panes)
        built.append(pane.pane);
    if (built != m_builtPanes) {
        m_rows = SettingsPaneRows::build(panes, m_window.show);
        m_builtPanes = std::move(built);
    }
    return m_rows;
}

} // namespace Features::Palette
