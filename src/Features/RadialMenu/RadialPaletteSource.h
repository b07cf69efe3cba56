#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::RadialMenu {

class RadialMenuStore;

// The radial family of palette rows: one opens the ring with nothing held,
// so it waits for a click; one, found only by typing, opens the palette. The
// first says so while the ring has nothing on it, read at each build.
class RadialPaletteSource : public Shell::PaletteSource {
public:
    static inline const QString emptySubtitle = QStringLiteral("Nothing on it yet; choose its wedges in Settings");

    struct Opens {
        std::function<void()> radialMenu;
        std::function<void()> palette;
    };

    RadialPaletteSource(const RadialMenuStore& store, Opens opens);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    const RadialMenuStore& m_store;
    Opens m_opens;
};

} // namespace Features::RadialMenu
