#pragma once

namespace Platform {

class CameraActivity;

// The cameras of this computer.
class CameraBackends {
public:
    virtual ~CameraBackends() = default;

    virtual CameraActivity& cameraActivity() = 0;
};

} // namespace Platform
