#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Features::Displays {

// One display as the brightness service publishes it.
struct Display {
    // How its brightness is driven.
    enum class Control {
        // The laptop panel's backlight.
        builtIn,
        // An external display that answered over DDC/CI.
        ddc,
        // Dimmed through its gamma ramps.
        software,
        // A built-in panel whose backlight cannot be changed from here.
        unavailable,
    };

    // The output's XID.
    uint32_t id = 0;
    QString name;
    bool isBuiltIn = false;
    Control control = Control::software;
    // 0...1; none while unknown.
    std::optional<double> brightness;
    std::optional<double> speakerVolume;
    // Survives plugs and launches (vendor, product, serial or connector).
    QString key;

    bool operator==(const Display&) const = default;
};

} // namespace Features::Displays
