#pragma once

#include "Platform/Random/LinuxRandomSource.h"
#include "Platform/Random/RandomBackends.h"

namespace Platform::Linux {

// getrandom(2).
class LinuxRandomBackends : public RandomBackends {
public:
    RandomSource& randomSource() override { return m_randomSource; }

private:
    LinuxRandomSource m_randomSource;
};

} // namespace Platform::Linux
