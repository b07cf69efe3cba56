#include "Features/Camera/CameraDevice.h"

namespace Features::Camera {

std::optional<CameraDevice> CameraDevice::choose(const QList<CameraDevice>& devices, const std::optional<QString>& saved)
{
    if (saved) {
        for (const CameraDevice& device : devices) {
            if (device.id == *saved)
                return device;
        }
    }
    for (const CameraDevice& device : devices) {
        if (device.isBuiltIn)
            return device;
    }
    if (devices.isEmpty())
        return std::nullopt;
    return devices.first();
}

} // namespace Features::Camera
