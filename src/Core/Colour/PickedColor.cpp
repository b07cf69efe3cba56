#include "Core/Colour/PickedColor.h"

#include <algorithm>
#include <cmath>

namespace Core {

namespace {

// Halves away from zero, kept to a byte so a colour outside 0...1 still
// writes two hex digits.
int colourByte(double component)
{
    if (std::isnan(component))
        return 0;
    return int(std::clamp<double>(std::round(component * 255.0), 0, 255));
}

} // namespace

QString PickedColor::rawValue(Format format)
{
    switch (format) {
    case Format::hex: return QStringLiteral("hex");
    case Format::rgb: return QStringLiteral("rgb");
    case Format::hsl: return QStringLiteral("hsl");
    case Format::swiftUI: break;
    }
    return QStringLiteral("swiftUI");
}

PickedColor::Hsl PickedColor::hsl() const
{
    const double highest = std::max({red, green, blue});
    const double lowest = std::min({red, green, blue});
    Hsl result;
    result.lightness = (highest + lowest) * 0.5;
    const double spread = highest - lowest;
    if (!(spread > 0))
        return result;
    result.saturation = result.lightness > 0.5 ? spread / (2 - highest - lowest) : spread / (highest + lowest);
    double hue = 0;
    if (red == highest)
        hue = (green - blue) / spread + (green < blue ? 6 : 0);
    else if (green == highest)
        hue = (blue - red) / spread + 2;
    else
        hue = (red - green) / spread + 4;
    result.hue = hue * 60;
    return result;
}

QString PickedColor::formatted(Format format) const
{
    switch (format) {
    case Format::hex:
        return QString::asprintf("#%02X%02X%02X", colourByte(red), colourByte(green), colourByte(blue));
    case Format::rgb:
        return QStringLiteral("rgb(%1, %2, %3)").arg(colourByte(red)).arg(colourByte(green)).arg(colourByte(blue));
    case Format::hsl: {
        const Hsl converted = hsl();
        return QString::asprintf(
            "hsl(%.0f, %.0f%%, %.0f%%)", std::round(converted.hue), converted.saturation * 100, converted.lightness * 100);
    }
    case Format::swiftUI:
        break;
    }
    return QString::asprintf("Color(red: %.3f, green: %.3f, blue: %.3f)", red, green, blue);
}

} // namespace Core
