#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Palette {

// The hint row an empty query shows: a few queries worth trying. Choosing it
// only clears the query.
class TryTypingSource : public Shell::PaletteSource {
public:
    // A new row on every call.
    static Shell::Action row();

    std::optional<Shell::Action> tryTypingRow() override { return row(); }
};

} // namespace Features::Palette
