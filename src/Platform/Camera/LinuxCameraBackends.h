#pragma once

#include "Platform/Camera/CameraBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class ProcCameraActivity;
class QtCameraSource;

// Video4Linux cameras, each facility made on first use: the camera source
// on the GUI thread, whose objects it answers through.
class LinuxCameraBackends : public CameraBackends {
public:
    LinuxCameraBackends();
    ~LinuxCameraBackends() override;

    CameraActivity& cameraActivity() override;
    CameraSource& cameraSource() override;

private:
    LazyBackend<ProcCameraActivity> m_cameraActivity;
    LazyBackend<QtCameraSource> m_cameraSource;
};

} // namespace Platform::Linux
