#pragma once

#include "Platform/Hardware/IdleCores.h"

namespace Platform::Fake {

// Each mark is a second of `cores` cores later than the one before, `idle`
// of them idle through it; with `readable` false nothing can be read.
class FakeIdleCores : public IdleCores {
public:
    std::optional<Mark> mark() override
    {
        if (!readable)
            return std::nullopt;
        ++marks;
        m_ticks.idle += quint64(idle * 100);
        m_ticks.user += quint64((cores - idle) * 100);
        return Mark{m_ticks, cores};
    }

    double idle = 0;
    int cores = 8;
    bool readable = true;
    int marks = 0;

private:
    CPUTicks m_ticks;
};

} // namespace Platform::Fake
