#include "Core/Appearance/Tint.h"

namespace Core {

namespace Tints {

QColor colour(Tint tint)
{
    switch (tint) {
    case Tint::blue: return QColor(0x2f, 0x7a, 0xe5);
    case Tint::purple: return QColor(0x9b, 0x59, 0xd0);
    case Tint::gray: return QColor(0x8a, 0x8a, 0x8f);
    case Tint::brown: return QColor(0xa0, 0x80, 0x5c);
    case Tint::green: return QColor(0x2e, 0xa0, 0x4f);
    case Tint::indigo: return QColor(0x5a, 0x55, 0xd2);
    case Tint::orange: return QColor(0xf0, 0x8a, 0x24);
    case Tint::mint: return QColor(0x2a, 0xb8, 0xa6);
    case Tint::cyan: return QColor(0x2a, 0xa8, 0xd8);
    case Tint::yellow: return QColor(0xd9, 0xa8, 0x1c);
    case Tint::teal: return QColor(0x2a, 0x8f, 0x9a);
    case Tint::pink: return QColor(0xe0, 0x4f, 0x8a);
    case Tint::red: return QColor(0xdc, 0x3d, 0x3d);
    }
    return {};
}

} // namespace Tints

} // namespace Core
