#pragma once

#include "Platform/Input/Pointer/PointerReader.h"

namespace Platform::Fake {

// Answers what the test set; nothing stands for a server that cannot be asked.
class FakePointerReader : public PointerReader {
public:
    std::optional<Reading> read() override
    {
        ++reads;
        return reading;
    }

    std::optional<Reading> reading = Reading{};
    int reads = 0;
};

} // namespace Platform::Fake
