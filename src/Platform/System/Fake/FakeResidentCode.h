#pragma once

#include "Platform/System/ResidentCode.h"

namespace Platform::Fake {

// Counts the releases and trims, and keeps the cap on thread heaps.
class FakeResidentCode : public ResidentCode {
public:
    qint64 release() override
    {
        ++m_releases;
        return 0;
    }
    bool trimHeap() override
    {
        ++m_trims;
        return false;
    }
    void limitThreadHeaps(int most) override { m_threadHeaps = most; }
    int releases() const { return m_releases; }
    int threadHeaps() const { return m_threadHeaps; }
    int trims() const { return m_trims; }

private:
    int m_releases = 0;
    int m_trims = 0;
    int m_threadHeaps = 0;
};

} // namespace Platform::Fake
