#pragma once

namespace Features::Palette {

// The score offset of a typed answer's first row; each further row takes one
// less, so an answer keeps its order above every catalogue row.
inline constexpr int answerTop = 100000;

} // namespace Features::Palette
