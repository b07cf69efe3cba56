#include "Features/Palette/Rows/SettingsPanesPaletteSource.h"

#include "Features/Palette/Rows/SettingsPaneRows.h"

namespace Features::Palette {

SettingsPanesPaletteSource::SettingsPanesPaletteSource(Window window)
    : m_window(std::move(window))
{
}

Shell::PaletteSource::Rows SettingsPanesPaletteSource::rows(const Shell::PaletteOpening&)
{
    QStringList panes = m_window.panes();
    if (panes != m_builtPanes) {
        m_rows = SettingsPaneRows::build(panes, m_window.show);
        m_builtPanes = std::move(panes);
    }
    return m_rows;
}

} // namespace Features::Palette
