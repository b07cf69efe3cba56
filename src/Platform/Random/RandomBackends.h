#pragma once

namespace Platform {

class RandomSource;

// Secure random numbers.
class RandomBackends {
public:
    virtual ~RandomBackends() = default;

    virtual RandomSource& randomSource() = 0;
};

} // namespace Platform
