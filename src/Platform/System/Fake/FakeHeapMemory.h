#pragma once

#include "Platform/System/HeapMemory.h"

namespace Platform::Fake {

// Counts the trims; the cap on thread heaps is the real allocator's to keep.
class FakeHeapMemory : public HeapMemory {
public:
    bool trimHeap() override
    {
        ++m_trims;
        return false;
    }
    void limitThreadHeaps(int) override {}
    int trims() const { return m_trims; }

private:
    int m_trims = 0;
};

} // namespace Platform::Fake
