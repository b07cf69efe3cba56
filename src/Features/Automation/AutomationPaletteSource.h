#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Automation {

class AutomationEngine;

// The automation launcher family: opening the page, resuming after a pause,
// and each sound rule by hand, read from the engine at each opening.
class AutomationPaletteSource : public Shell::PaletteSource {
public:
    AutomationPaletteSource(AutomationEngine& engine, std::function<void()> openPage);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    AutomationEngine& m_engine;
    std::function<void()> m_openPage;
};

} // namespace Features::Automation
