#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Shell {
class Contributions;
}

namespace Features::Input {

class InputSourceService;

// Either of the input families at every opening: the row that switches off
// every input change, or the rows of the input sources.
class InputPaletteSource : public Shell::PaletteSource {
public:
    enum class Family { inputChanges, inputSources };

    InputPaletteSource(Family family, const Shell::Contributions& contributions, InputSourceService& sources);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    Family m_family;
    const Shell::Contributions& m_contributions;
    InputSourceService& m_sources;
};

} // namespace Features::Input
