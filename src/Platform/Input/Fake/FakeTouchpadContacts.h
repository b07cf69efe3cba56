#pragma once

#include "Platform/Input/Pointer/TouchpadContacts.h"

namespace Platform::Fake {

// Reports what the test set while started, and counts starts and stops.
class FakeTouchpadContacts : public TouchpadContacts {
public:
    bool isAvailable() const override { return available; }
    void start() override
    {
        ++starts;
        running = true;
    }
    void stop() override
    {
        ++stops;
        running = false;
    }
    Reading reading() const override { return running ? touching : Reading{}; }

    bool available = true;
    bool running = false;
    Reading touching;
    int starts = 0;
    int stops = 0;
};

} // namespace Platform::Fake
