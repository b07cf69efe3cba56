#pragma once

#include "Platform/Camera/CameraBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class ProcCameraActivity;

// Video4Linux cameras, each facility made on first use.
class LinuxCameraBackends : public CameraBackends {
public:
    LinuxCameraBackends();
    ~LinuxCameraBackends() override;

    CameraActivity& cameraActivity() override;

private:
    LazyBackend<ProcCameraActivity> m_cameraActivity;
};

} // namespace Platform::Linux
