#pragma once

#include "Platform/System/ResidentCode.h"

namespace Platform::Fake {

// Counts the releases and trims; the cap on thread heaps is the real
// allocator's to keep.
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
    void limitThreadHeaps(int) override {}
    int releases() const { return m_releases; }
    int trims() const { return m_trims; }

private:
    int m_releases = 0;
    int m_trims = 0;
};

} // namespace Platform::Fake
