#pragma once

#include <QColor>

// The named colours that icons and labels are tinted with.
enum class Tint { blue, purple, gray, brown, green, indigo, orange };

namespace Tints {
QColor colour(Tint tint);
} // namespace Tints
