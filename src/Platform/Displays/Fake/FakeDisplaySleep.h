#pragma once

#include "Platform/Displays/DisplaySleep.h"

namespace Platform::Fake {

// Answers at once, with the failure the test sets.
class FakeDisplaySleep : public DisplaySleep {
public:
    void sleepWhenReleased(Done done) override
    {
        ++requests;
        done(failure.isEmpty() ? Base::Result<void>() : Base::Result<void>(Base::failure(failure)));
    }

    int requests = 0;
    QString failure;
};

} // namespace Platform::Fake
