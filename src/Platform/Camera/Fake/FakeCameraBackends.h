#pragma once

#include "Platform/Camera/CameraBackends.h"
#include "Platform/Camera/Fake/FakeCameraActivity.h"
#include "Platform/Camera/Fake/FakeCameraSource.h"

namespace Platform::Fake {

class FakeCameraBackends : public CameraBackends {
public:
    FakeCameraActivity& cameraActivity() override { return m_cameraActivity; }
    FakeCameraSource& cameraSource() override { return m_cameraSource; }

private:
    FakeCameraActivity m_cameraActivity;
    FakeCameraSource m_cameraSource;
};

} // namespace Platform::Fake
