#pragma once

#include "Features/Palette/Engine/PaletteSource.h"

namespace Features::Palette {

// The hint row an empty query shows: a few queries worth trying. Choosing it
// only clears the query.
class TryTypingSource : public PaletteSource {
public:
    // A new row on every call.
    static Action row();

    std::optional<Action> tryTypingRow() override { return row(); }
};

} // namespace Features::Palette
