#pragma once

#include <QColor>

namespace Core {

// The named colours that icons and labels are tinted with.
enum class Tint { blue, purple, gray, brown, green, indigo, orange, mint, cyan, yellow, teal, pink, red };

namespace Tints {
QColor colour(Tint tint);
} // namespace Tints

} // namespace Core
