#pragma once

#include <functional>
#include <optional>

namespace Platform {

// Whether any camera of this computer is in use by any process: true when
// one is, false when the cameras could be read and none is, absent when there
// is no camera to read.
class CameraActivity {
public:
    using Answer = std::function<void(std::optional<bool>)>;

    virtual ~CameraActivity() = default;

    // Reads now and may take a while; any thread may call it.
    virtual std::optional<bool> anyCameraRunning() = 0;
    // Reads off the GUI thread; `answer` comes later on the thread that made
    // this facility, and not at all once it has gone.
    virtual void anyCameraRunning(Answer answer) = 0;
};

} // namespace Platform
