#pragma once

#include "Features/Palette/Rows/Commands/NavigationRows.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Palette {

// The navigation rows of every opening, made afresh from the panel's
// section choice, the pages the features brought and the updater's state.
class NavigationPaletteSource : public Shell::PaletteSource {
public:
    NavigationPaletteSource(const Core::Defaults& defaults, const Shell::Contributions& contributions,
                            std::function<bool()> updatesReady, NavigationTargets targets);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    const Core::Defaults& m_defaults;
    const Shell::Contributions& m_contributions;
    std::function<bool()> m_updatesReady;
    NavigationTargets m_targets;
};

} // namespace Features::Palette
