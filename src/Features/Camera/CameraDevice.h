#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Camera {

// A video device the preview can show.
struct CameraDevice {
    QString id;
    QString name;
    bool isBuiltIn = false;

    bool operator==(const CameraDevice&) const = default;

    // The stored choice when present, else the first built-in camera, else
    // the first device; nothing without devices.
    static std::optional<CameraDevice> choose(const QList<CameraDevice>& devices, const std::optional<QString>& saved);
};

} // namespace Features::Camera
