#include "Features/Palette/Rows/SettingsPanesPaletteSource.h"

#include "Features/Palette/Rows/SettingsPaneRows.h"

namespace Features::Palette {

void SettingsPanesPaletteSource::setWindow(Window window)
{
    m_window = std::move(window);
    m_builtPanes.clear();
    m_rows.clear();
}

PaletteSource::Rows SettingsPanesPaletteSource::rows(const PaletteOpening&)
{
    if (!m_window.panes || !m_window.show)
        return {};
    QStringList panes = m_window.panes();
    if (panes != m_builtPanes) {
        m_rows = SettingsPaneRows::build(panes, m_window.show);
        m_builtPanes = std::move(panes);
    }
    return m_rows;
}

} // namespace Features::Palette
