#include "Features/Hub/HubPaletteSource.h"

#include "Shell/Hub/HubRegistry.h"

namespace Features::Hub {

HubPaletteSource::HubPaletteSource(const Shell::HubRegistry& registry, HubPaletteRows::Hooks hooks)
    : m_registry(registry)
    , m_hooks(std::move(hooks))
{
}

Shell::PaletteSource::Rows HubPaletteSource::rows(const Shell::PaletteOpening&)
{
    return HubPaletteRows::rows(m_registry.all(), m_hooks);
}

} // namespace Features::Hub
