#pragma once

#include "Shell/Palette/PaletteSource.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPanes.h"

#include <QList>

#include <functional>

namespace Features::Palette {

// The settings-pane rows of every opening, for the panes the settings
// window has, ranked as its search ranks them. Made again only when the
// window's panes changed.
class SettingsPanesPaletteSource : public Shell::PaletteSource {
public:
    struct Window {
        std::function<QList<Shell::Contributions::SettingsPane>()> panes;
        std::function<void(const QString& pane)> show;
        // The window's ranking of its panes, made from the same contributions.
        std::function<Shell::SettingsPanes()> ranking = {};
    };

    explicit SettingsPanesPaletteSource(Window window);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    Window m_window;
    QList<Shell::SettingsPane> m_builtPanes;
    Rows m_rows;
};

} // namespace Features::Palette
