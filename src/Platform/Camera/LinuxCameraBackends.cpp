#include "Platform/Camera/LinuxCameraBackends.h"

#include "Platform/Camera/ProcCameraActivity.h"

namespace Platform::Linux {

LinuxCameraBackends::LinuxCameraBackends() = default;

LinuxCameraBackends::~LinuxCameraBackends() = default;

CameraActivity& LinuxCameraBackends::cameraActivity()
{
    return m_cameraActivity.get();
}

} // namespace Platform::Linux
