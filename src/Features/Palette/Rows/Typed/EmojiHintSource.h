#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Palette {

// "emoji", "emojis" or "emoji picker" alone: one row saying how to search
// for an emoji, which puts ":" into the query when chosen.
class EmojiHintSource : public Shell::PaletteSource {
public:
    std::optional<Rows> answer(const QString& query) override;

    static Shell::Action row();
};

} // namespace Features::Palette
