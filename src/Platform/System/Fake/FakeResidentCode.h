#pragma once

#include "Platform/System/ResidentCode.h"

namespace Platform::Fake {

// Counts the releases.
class FakeResidentCode : public ResidentCode {
public:
    qint64 release() override
    {
        ++m_releases;
        return 0;
    }
    int releases() const { return m_releases; }

private:
    int m_releases = 0;
};

} // namespace Platform::Fake
