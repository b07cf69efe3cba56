#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Shell {

// A source whose only rows are those a function makes at every opening:
// for a feature's small family that needs nothing else of a source.
class PaletteRowsSource : public PaletteSource {
public:
    explicit PaletteRowsSource(std::function<Rows()> make) : m_make(std::move(make)) {}

    Rows rows(const PaletteOpening&) override { return m_make ? m_make() : Rows{}; }

private:
    std::function<Rows()> m_make;
};

} // namespace Shell
