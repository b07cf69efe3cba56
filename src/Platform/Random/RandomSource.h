#pragma once

#include <cstdint>

namespace Platform {

// The system's cryptographically secure random numbers, a 64-bit word at a
// time. Everything the palette generates (passwords, secrets, identifiers,
// dice) draws from it; nothing seeded stands in for it. Any thread.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual uint64_t nextWord() = 0;
};

} // namespace Platform
