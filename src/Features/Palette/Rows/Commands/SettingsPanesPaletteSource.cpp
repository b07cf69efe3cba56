#include "Features/Palette/Rows/Commands/SettingsPanesPaletteSource.h"

#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"
#include "Shell/Settings/SettingsPanes.h"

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
        std::shared_ptr<const Shell::SettingsPanes> ranking;
        if (m_window.ranking)
            ranking = std::make_shared<const Shell::SettingsPanes>(m_window.ranking());
        m_rows = SettingsPaneRows::build(panes, m_window.show, std::move(ranking));
        m_builtPanes = std::move(built);
    }
    return m_rows;
}

} // namespace Features::Palette
