#pragma once

#include "Platform/Random/Fake/FakeRandomSource.h"
#include "Platform/Random/RandomBackends.h"

namespace Platform::Fake {

class FakeRandomBackends : public RandomBackends {
public:
    FakeRandomSource& randomSource() override { return m_randomSource; }

private:
    FakeRandomSource m_randomSource;
};

} // namespace Platform::Fake
