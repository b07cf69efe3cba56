#pragma once

#include "Platform/Camera/CameraActivity.h"

namespace Platform::Fake {

// Reports what the test sets; both forms answer at once.
class FakeCameraActivity : public CameraActivity {
public:
    std::optional<bool> anyCameraRunning() override
    {
        ++reads;
        return running;
    }
    void anyCameraRunning(Answer answer) override { answer(anyCameraRunning()); }

    std::optional<bool> running = false;
    int reads = 0;
};

} // namespace Platform::Fake
