#pragma once

#include "Features/Hub/HubPaletteRows.h"
#include "Shell/Palette/PaletteSource.h"

namespace Shell {
class HubRegistry;
}

namespace Features::Hub {

// The hub's rows at every opening, over the registry's places as they are.
class HubPaletteSource : public Shell::PaletteSource {
public:
    HubPaletteSource(const Shell::HubRegistry& registry, HubPaletteRows::Hooks hooks);

    Rows rows(const Shell::PaletteOpening& opening) override;
    // The hooks other features lend after the hub is made.

private:
    const Shell::HubRegistry& m_registry;
    HubPaletteRows::Hooks m_hooks;
};

} // namespace Features::Hub
