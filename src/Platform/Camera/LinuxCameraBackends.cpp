#include "Platform/Camera/LinuxCameraBackends.h"

#include "Platform/Camera/ProcCameraActivity.h"
#include "Platform/Camera/QtCameraSource.h"

namespace Platform::Linux {

LinuxCameraBackends::LinuxCameraBackends() = default;

LinuxCameraBackends::~LinuxCameraBackends() = default;

CameraActivity& LinuxCameraBackends::cameraActivity()
{
    return m_cameraActivity.get();
}

CameraSource& LinuxCameraBackends::cameraSource()
{
    return m_cameraSource.get();
}

} // namespace Platform::Linux
