#pragma once

#include "Platform/Random/RandomSource.h"

namespace Platform::Linux {

// The kernel's random pool through getrandom(2), which blocks only until the
// pool is first seeded at boot. Keeps no state, so any thread may draw.
class LinuxRandomSource : public RandomSource {
public:
    uint64_t nextWord() override;
};

} // namespace Platform::Linux
