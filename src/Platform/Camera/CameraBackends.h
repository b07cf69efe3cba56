#pragma once

namespace Platform {

class CameraActivity;
class CameraSource;

// The cameras of this computer.
class CameraBackends {
public:
    virtual ~CameraBackends() = default;

    virtual CameraActivity& cameraActivity() = 0;
    virtual CameraSource& cameraSource() = 0;
};

} // namespace Platform
