#include "Features/Displays/KeyboardLightPaletteSource.h"

#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/Displays/KeyboardLightRows.h"

namespace Features::Displays {

Shell::PaletteSource::Rows KeyboardLightPaletteSource::rows(const Shell::PaletteOpening&)
{
    return KeyboardLightRows::rows(
        m_light.isAvailable(), [&light = m_light](bool up) { KeyboardLightRows::step(light, up); }, m_light.unanswered());
}

} // namespace Features::Displays
