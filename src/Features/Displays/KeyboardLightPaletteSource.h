#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Displays {

class KeyboardBacklightService;

// The keyboard light's two rows at every opening.
class KeyboardLightPaletteSource : public Shell::PaletteSource {
public:
    explicit KeyboardLightPaletteSource(KeyboardBacklightService& light) : m_light(light) {}

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    KeyboardBacklightService& m_light;
};

} // namespace Features::Displays
