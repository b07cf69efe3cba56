#pragma once

#include "Platform/Camera/CameraBackends.h"
#include "Platform/Camera/Fake/FakeCameraActivity.h"

namespace Platform::Fake {

class FakeCameraBackends : public CameraBackends {
public:
    FakeCameraActivity& cameraActivity() override { return m_cameraActivity; }

private:
    FakeCameraActivity m_cameraActivity;
};

} // namespace Platform::Fake
