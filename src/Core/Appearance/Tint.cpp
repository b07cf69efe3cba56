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
    }
    return {};
}

} // namespace Tints

} // namespace Core
