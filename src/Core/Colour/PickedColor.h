#pragma once

#include <QString>
#include <QUuid>

namespace Core {

// A colour in sRGB, as the colour picker takes it from the screen or the
// palette reads it from typed text, with the texts it is copied as.
struct PickedColor {
    enum class Format { hex, rgb, hsl, swiftUI };

    struct Hsl {
        double hue = 0;        // degrees, 0 up to 360
        double saturation = 0; // 0 to 1 for components within 0 to 1
        double lightness = 0;
    };

    QUuid id;
    double red = 0; // normally 0 to 1, as are green and blue
    double green = 0;
    double blue = 0;
    double alpha = 1; // kept; no format shows it

    static QString rawValue(Format format);

    // "#FF8000", "rgb(255, 128, 0)", "hsl(30, 100%, 50%)",
    // "Color(red: 1.000, green: 0.500, blue: 0.000)".
    QString formatted(Format format) const;
    Hsl hsl() const;

    bool operator==(const PickedColor&) const = default;
};

} // namespace Core
