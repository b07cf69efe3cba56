#pragma once

#include <QString>

namespace Platform {

// One camera as a person picks it: `id` is stable while it stays plugged in.
struct CameraDevice {
    QString id;
    QString name;
    // Part of the computer rather than plugged into it.
    bool isBuiltIn = false;

    bool operator==(const CameraDevice&) const = default;
};

} // namespace Platform
